// `skelvane render`: the Influence Editor's viewport of one skeleton object,
// drawn on the headless screen and written pixel for pixel as a PNG file.
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/bone_kind.h"
#include "cli/commands.h"
#include "cli/file_extension.h"
#include "cli/frame_range.h"
#include "cli/png_file.h"
#include "common/file_names.h"
#include "common/skeleton_access.h"
#include "scene/files/one_line.h"

namespace cli {
namespace {

// Turns one skeleton object's editor view into a picture file. runRender checks the options, opens
// the scene, finds the node, sets screen size and time, and then asks the plug-in to draw. The
// plug-in passes its pixels to receivePicture, which copies them into a Picture, and that is
// written out as PNG. Screen and time have to be set before the drawing call. When a bone name is
// unknown to the plug-in, the zones under a joint of that name are tried.
struct RenderOptions {
  std::string scene;
  std::string warp;
  int frame = 0;
  std::string view = "user";
  std::string mesh = "on";
  std::string screen = "1024x768";
  std::string out;
  std::string visualise;  // a bone's name or index; empty for the plain viewport
};

// In the order of the editor's view indices.
const char* const VIEW_NAMES[] = {"front", "back", "right", "left", "top", "bottom", "user"};

// The position in VIEW_NAMES is the number passed to the plug-in, so the table's order matters and
// the 7 must match its length. An unknown name gives -1.
int viewIndex(const std::string& name) {
  for (int i = 0; i < 7; ++i)
    if (name == VIEW_NAMES[i]) return i;
  return -1;
}

// "WxH" with both sides from 1 to 100000; false for anything else.
bool parseScreen(const std::string& text, platform::Size& size) {
  // Splits at the first x: "1024x768" gives "1024" and "768". A second x ends up in the height and
  // fails the digit test there.
  const size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
  auto number = [](const std::string& digits, int& value) {
    // Six digits are enough for 100000 and keep stoi far from overflow. The digit test also turns
    // away signs and spaces, which stoi would accept.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    value = std::stoi(digits);
    return value >= 1 && value <= 100000;
  };
  // The width is stored before the height is checked, so size may be half filled when this returns
  // false and must not be used then.
  return number(text.substr(0, x), size.width) && number(text.substr(x + 1), size.height);
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, top row first
};

// Called back by the plug-in's drawing functions; context is the Picture that runRender passed
// along with it. The pixels are copied, so the plug-in's buffer is not needed afterwards.
void receivePicture(void* context, const uint32_t* pixels, int width, int height, int stride) {
  Picture& p = *static_cast<Picture*>(context);
  p.width = width;
  p.height = height;
  // Widening to size_t first keeps the product from overflowing int on large pictures.
  p.rgb.resize(size_t(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // stride counts pixels, not bytes, and may exceed width; the copy drops such padding, as its
      // rows are packed.
      const uint32_t c = pixels[size_t(y) * stride + x];
      uint8_t* o = &p.rgb[(size_t(y) * width + x) * 3];
      // Red sits in bits 16 to 23, green in 8 to 15 and blue in the lowest eight; the top byte is
      // dropped. 0x00FF8000 becomes 255, 128, 0.
      o[0] = uint8_t(c >> 16), o[1] = uint8_t(c >> 8), o[2] = uint8_t(c);
    }
}

int runRender(Context& ctx, const RenderOptions& o) {
  // Screen and view are checked before the scene is opened, so a mistyped option is reported as a
  // usage error without loading anything.
  platform::Size screen{};
  if (!parseScreen(o.screen, screen)) {
    std::cerr << "--screen " << scene::quote(o.screen) << " is no size WxH with both sides from 1 to 100000\n";
    return EXIT_USAGE;
  }
  const int view = viewIndex(o.view);
  if (view < 0) {
    std::cerr << "--view " << scene::quote(o.view) << " is none of front, back, right, left, top, bottom and user\n";
    return EXIT_USAGE;
  }
  if (!ctx.openScene(o.scene)) return EXIT_BAD_DATA;
  const std::string where = "scene " + scene::quote(o.scene);
  scene::Node* node = ctx.scene().findNode(o.warp);
  // The root can be found by name too, but counts here as no node.
  if (!node || node == ctx.scene().root()) {
    std::cerr << where << " has no node " << scene::quote(o.warp) << "\n";
    return EXIT_BAD_DATA;
  }
  std::string tableError;
  const SkelvaneAutomation* table = common::skeletonAutomation(ctx.plugins(), tableError);
  if (!table) {
    std::cerr << tableError << "\n";
    return EXIT_BAD_DATA;
  }
  ctx.windows().setScreenSize(screen);
  // Scene time is in ticks: at 160 a frame, frame 30 is tick 4800.
  ctx.core().SetTime(o.frame * TICKS_PER_FRAME, false);
  Picture p;
  // Both calls return 1 once the picture was drawn. The influence picture takes no mesh setting,
  // which is why --mesh has no effect with --visualise.
  int drawn = o.visualise.empty()
                  ? table->editorPicture(node->GetObjectRef(), view, o.mesh == "on", receivePicture, &p)
                  : table->editorInfluencePicture(node->GetObjectRef(), view, o.visualise.c_str(), receivePicture, &p);
  // An imported joint is a bone through its zone, a child: the joint's name
  // stands for it.
  if (drawn == INFLUENCE_PICTURE_NO_SUCH_BONE) {
    // Reached after the plug-in has refused the text as a bone, so a bone's own name or index wins
    // over a joint's name.
    if (scene::Node* joint = ctx.scene().findNode(o.visualise)) {
      for (scene::Node* child : joint->children()) {
        const std::string name = child->GetName();
        // A name of digits would be taken as a bone's index.
        if (!isZone(child) || name.find_first_not_of("0123456789") == std::string::npos) continue;
        drawn = table->editorInfluencePicture(node->GetObjectRef(), view, name.c_str(), receivePicture, &p);
        // Any other answer settles the search, a failure to paint included; otherwise the next
        // zone is tried, and after the last one the code still says that there is no such bone.
        if (drawn != INFLUENCE_PICTURE_NO_SUCH_BONE) break;
      }
    }
  }
  if (drawn == INFLUENCE_PICTURE_NO_SUCH_BONE) {
    std::cerr << "--visualise " << scene::quote(o.visualise) << " is neither the name nor the index of a bone of node "
              << scene::quote(o.warp) << " of " << where << "\n";
    return EXIT_BAD_DATA;
  }
  if (drawn == INFLUENCE_PICTURE_NOT_PAINTED) {
    std::cerr << "the influence of bone " << scene::quote(o.visualise) << " cannot be painted: node "
              << scene::quote(o.warp) << " of " << where << " has no bound mesh whose points match the editor's\n";
    return EXIT_BAD_DATA;
  }
  // Must follow the two tests above, since their codes also differ from 1 and would get this
  // general message instead of their own.
  if (drawn != 1) {
    std::cerr << "the Influence Editor cannot open on node " << scene::quote(o.warp) << " of " << where
              << ": it is no skeleton object with bones\n";
    return EXIT_BAD_DATA;
  }
  // An empty string means the file was written; otherwise it holds the message to show.
  const std::string error = writeRgbPng(o.out, p.rgb, p.width, p.height);
  if (!error.empty()) {
    std::cerr << error << "\n";
    return EXIT_BAD_DATA;
  }
  std::printf("wrote %s (%d x %d)\n", o.out.c_str(), p.width, p.height);
  return EXIT_OK;
}

}  // namespace

void addRenderCommand(CLI::App& app, Context& ctx, int& exitCode) {
  // The defaults in RenderOptions stay in force for options that are not given. The callback
  // shares ownership, as it runs after this function has returned.
  auto o = std::make_shared<RenderOptions>();
  CLI::App* cmd = app.add_subcommand("render", "Draw a skeleton object's Influence Editor viewport and write it "
                                               "as a PNG picture.");
  cmd->add_option("SCENE", o->scene, "Scene file (.svs) or JSON description (.json)")->required();
  cmd->add_option("--warp", o->warp, "Node of the skeleton object to show")->required();
  cmd->add_option("--frame", o->frame, "Frame to show, 160 ticks each (default 0)")
      ->check(CLI::Range(-MAX_FRAME, MAX_FRAME));
  // Not checked while parsing; runRender looks the name up and reports an unknown one itself, as
  // it does for a malformed --screen.
  cmd->add_option("--view", o->view, "front, back, right, left, top, bottom or user (default user)");
  cmd->add_option("--mesh", o->mesh, "Draw the bound mesh (default on)")->check(CLI::IsMember({"on", "off"}));
  cmd->add_option("--screen", o->screen, "Size of the virtual screen the editor opens on (default 1024x768)")
      ->type_name("WxH");
  cmd->add_option("--visualise", o->visualise,
                  "Paint the bound mesh by the influence of this bone: its node name, the name of the joint whose "
                  "zone it is, or its index in the skeleton object's bone list (0 first)")
      ->type_name("BONE");
  cmd->add_option("-o,--output", o->out, "Output picture, PNG")
      ->required()
      ->check(CLI::Validator(
          [](std::string& v) {
            // A validator accepts by returning an empty string; other text becomes the parser's
            // error message.
            return common::lowerExtension(v) == ".png" ? std::string() : scene::quote(v) + " does not end in .png";
          },
          "FILE.png"));
  cmd->footer(
      "The picture is the editor's whole back buffer, exactly its pixels: 385 pixels wide and five sixths of the "
      "screen height high, at most 425; the toolbar and the status bar, which cover its top and bottom rows in the "
      "editor, are not drawn.\n"
      "With --visualise the mesh is painted as a shaded solid, blue where the bone gives a vertex none of its "
      "motion through cyan, green and yellow to red where it gives all of it, under the bone boxes and beside a "
      "colour legend; the mesh is painted whatever --mesh says. A name is looked for first, so a bone named "
      "\"2\" wins over the bone at index 2.\n");
  cmd->callback([&ctx, &exitCode, o] { exitCode = runRender(ctx, *o); });
}

}  // namespace cli
