/*
 * Owns the icon material through a file-local pointer; callers of iconMaterial only borrow it and
 * must not use it after destroyIconMaterial.
 */
#include "model/iconmaterial.h"

#include <memory>

namespace skelvane {

namespace {
std::unique_ptr<Material> material;
}  // namespace

Material* iconMaterial() { return material.get(); }

void createIconMaterial() {
  if (material) return;
  material = std::make_unique<Material>();
  material->Kd = Point3(0.7f, 0.0f, 0.0f);
  material->Ks = Point3(0.7f, 0.0f, 0.0f);
  material->shadeLimit = GW_BACKCULL | GW_WIREFRAME;
}

void destroyIconMaterial() { material.reset(); }

}  // namespace skelvane
