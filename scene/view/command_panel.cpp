/*
 * Stacks parameter rollups in one window and tracks the object being edited. editObject ends the
 * previous object's editing before it begins the next one's, while createParamMap and removeRollup
 * change the stack and then call layout to close the gaps.
 */
#include "scene/view/command_panel.h"

#include <algorithm>

namespace scene {

CommandPanel::CommandPanel(CoreInterface& ip, platform::Window window) : ip_(ip), window_(window) {
  ip_.setCommandPanel(this);
}

CommandPanel::~CommandPanel() {
  // Runs while the panel is still registered, because EndEditParams is handed ip_ and may reach
  // the panel through it.
  editObject(nullptr);
  // Moved out first: a map's window going may restack what is left.
  std::vector<std::unique_ptr<ParamMap>> left = std::move(rollups_);
  left.clear();
  // Another panel may have registered since; its registration is left alone.
  if (ip_.commandPanel() == this) ip_.setCommandPanel(nullptr);
}

void CommandPanel::editObject(BaseObject* obj, DWORD beginFlags) {
  if (obj == edited_) return;
  BaseObject* prev = edited_;
  if (prev) {
    const bool sameClass = obj && obj->ClassID() == prev->ClassID() && obj->SuperClassID() == prev->SuperClassID();
    // Cleared before the call, so that a nested editObject(nullptr) returns at once instead of
    // ending prev twice.
    edited_ = nullptr;
    prev->EndEditParams(&ip_, sameClass ? 0 : END_EDIT_REMOVEUI, obj);
  }
  edited_ = obj;
  if (obj) obj->BeginEditParams(&ip_, beginFlags, prev);
}

std::vector<ParamMap*> CommandPanel::rollups() const {
  std::vector<ParamMap*> all;
  for (const auto& m : rollups_) all.push_back(m.get());
  return all;
}

IParamMap* CommandPanel::createParamMap(const ParamUIDesc* desc, int count, IParamBlock* pb,
                                        platform::ModuleHandle module, int templateId, const char* title) {
  const platform::DialogTemplate* dialog = platform::findDialog(module, templateId);
  if (!dialog) return nullptr;
  auto map = std::make_unique<ParamMap>(*this, ip_, desc, count, pb, module, *dialog, title);
  if (!map->window()) return nullptr;
  rollups_.push_back(std::move(map));
  layout();
  return rollups_.back().get();
}

void CommandPanel::removeRollup(ParamMap* map) {
  auto it = std::find_if(rollups_.begin(), rollups_.end(), [&](const auto& m) { return m.get() == map; });
  if (it == rollups_.end()) return;
  // Taken out of the list before it is destroyed, so a restack set off by its closing window does
  // not meet it.
  std::unique_ptr<ParamMap> gone = std::move(*it);
  rollups_.erase(it);
  gone.reset();
  layout();
}

void CommandPanel::layout() {
  platform::WindowSystem& ws = platform::windowSystem();
  int top = 0;
  for (const auto& m : rollups_) {
    platform::Rect r;
    // A map without a window takes no space: heights 30 and 50 give tops 0 and 30.
    if (!m->window() || !ws.getWindowRect(m->window(), r)) continue;
    const int width = r.right - r.left, height = r.bottom - r.top;
    ws.moveWindow(m->window(), 0, top, width, height);
    top += height;
  }
}

}  // namespace scene
