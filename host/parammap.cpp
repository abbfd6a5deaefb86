/*
 * Forwards rollup creation to the interface, giving null without one, and has a map delete itself,
 * with null ignored on destruction.
 */
#include "host/parammap.h"

#include "host/interface.h"

IParamMap* CreateCPParamMap(ParamUIDesc* desc, int count, IParamBlock* pb, Interface* ip,
                            platform::ModuleHandle module, int templateId, const char* title, DWORD flags) {
  if (!ip) return nullptr;
  return ip->CreateCPParamMap(desc, count, pb, module, templateId, title, flags);
}

void DestroyCPParamMap(IParamMap* map) {
  if (map) map->DeleteMap();
}
