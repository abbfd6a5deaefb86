#pragma once
// Resources compiled into a module: strings, cursor images, dialog templates,
// menus, bitmaps and icons. A module makes them known through its exported
// resource directory; the host passes the module instance, which carries it,
// to the module's entry point. A window-system backend builds its real
// dialogs, menus and toolbars from these records.
#include <cstdint>
#include <string>

namespace platform {

struct StringResource {
  int id;
  const char* text;
};

// A 32 × 32 cursor image: one value per pixel, 0 transparent and v > 0 entry
// v − 1 of the palette; colours tells which palette the image uses (2 or 16).
struct CursorResource {
  const char* name;
  int width, height;
  int colours;
  int hotX, hotY;
  const uint8_t* pixels;  // width × height indices
};

// Cursor palettes as 0xRRGGBB: two colours black and white; sixteen the
// standard sixteen-colour set, which bitmaps and icons use too.
inline constexpr uint32_t CURSOR_PALETTE_2[2] = {0x000000, 0xFFFFFF};
inline constexpr uint32_t CURSOR_PALETTE_16[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Dialog templates. Positions and sizes are in dialog units of the template's
// font: a horizontal unit is a quarter of the font's average character width,
// a vertical unit an eighth of its height.
enum class ControlKind : uint8_t {
  PushButton,
  DefaultPushButton,  // pressed by the Enter key
  GroupBox,
  StaticText,
  AutoCheckBox,  // toggles itself when clicked
  EditBox,
  CustomEdit,  // the host's custom edit control, class "CustEdit"
  Spinner,     // the host's spinner control, class "SpinnerControl"
};

// The window class of the host's custom kinds; none for the standard kinds.
const char* customControlClass(ControlKind kind);

// Control style bits.
constexpr unsigned CONTROL_TABSTOP = 0x1;
constexpr unsigned CONTROL_DISABLED = 0x2;
constexpr unsigned CONTROL_TEXT_LEFT = 0x4;      // check box: the text stands left of the box
constexpr unsigned CONTROL_BORDER = 0x8;         // edit box: drawn with a border
constexpr unsigned CONTROL_AUTO_HSCROLL = 0x10;  // edit box: scrolls when the text outgrows it

struct DialogControl {
  int id;
  ControlKind kind;
  const char* text;  // "" when the control has none
  int x, y, cx, cy;
  unsigned style;
};

// Dialog style bits.
constexpr unsigned DIALOG_CHILD = 0x1;        // lives inside a parent window, e.g. a command-panel rollup
constexpr unsigned DIALOG_POPUP = 0x2;        // a window of its own, over its owner
constexpr unsigned DIALOG_CAPTION = 0x4;      // has a title bar showing the caption
constexpr unsigned DIALOG_SYSMENU = 0x8;      // the title bar has the system menu
constexpr unsigned DIALOG_MODALFRAME = 0x10;  // the frame of a modal dialog, not sizeable

// A dialog is found by its numeric id or by its name: a template has exactly
// one of the two (id 0 or name none). The controls are in tab order.
struct DialogTemplate {
  int id;
  const char* name;
  unsigned style;
  int x, y, cx, cy;
  const char* font;
  int pointSize;
  const char* caption;
  const DialogControl* controls;
  int controlCount;
};

// Menu item flags.
constexpr unsigned MENU_SEPARATOR = 0x1;
constexpr unsigned MENU_CHECKED = 0x2;  // initially checked
constexpr unsigned MENU_GRAYED = 0x4;   // initially grayed and disabled

// An item is a popup when it has sub-items (then its command is 0), a
// separator when flagged so, and a command otherwise. Texts mark their
// mnemonic with '&'.
struct MenuItem {
  const char* text;
  int command;
  unsigned flags;
  const MenuItem* items;
  int itemCount;
};

// A menu bar: its top-level items, popups and commands alike.
struct MenuTemplate {
  const char* name;
  const MenuItem* items;
  int itemCount;
};

// A bitmap: one value per pixel, row by row from the top, each an index into
// the palette (0xRRGGBB entries, colours of them); a bitmap has no
// transparency. A toolbar shows its own button face wherever a pixel is the
// background entry.
struct BitmapResource {
  int id;
  int width, height;
  int colours;
  const uint32_t* palette;
  const uint8_t* pixels;  // width × height indices
  int background;
};

// An icon image, with the cursors' pixel convention: 0 transparent and v > 0
// entry v − 1 of CURSOR_PALETTE_16 (colours 16) or CURSOR_PALETTE_2 (colours 2).
struct IconResource {
  const char* name;
  int width, height;
  int colours;
  const uint8_t* pixels;  // width × height values
};

struct ResourceDirectory {
  const StringResource* strings;
  int stringCount;
  const CursorResource* cursors;
  int cursorCount;
  const DialogTemplate* dialogs = nullptr;
  int dialogCount = 0;
  const MenuTemplate* menus = nullptr;
  int menuCount = 0;
  const BitmapResource* bitmaps = nullptr;
  int bitmapCount = 0;
  const IconResource* icons = nullptr;
  int iconCount = 0;
};

// A loaded module as the window system knows it.
struct ModuleInstance {
  std::string path;
  const ResourceDirectory* resources = nullptr;
};
using ModuleHandle = ModuleInstance*;

// Copies string id of the module's table into buf (size bytes, always
// terminated, cut to fit) and returns its length; 0 and "" when the module is
// none or has no such string.
int loadString(ModuleHandle module, int id, char* buf, int size);
// The module's cursor of that name, made by the installed backend; none when missing.
const CursorResource* findCursorResource(ModuleHandle module, const char* name);
// The module's dialog, menu, bitmap or icon under that id or name; none when
// the module is none or has no such resource.
const DialogTemplate* findDialog(ModuleHandle module, int id);
const DialogTemplate* findDialog(ModuleHandle module, const char* name);
const MenuTemplate* findMenu(ModuleHandle module, const char* name);
const BitmapResource* findBitmap(ModuleHandle module, int id);
const IconResource* findIcon(ModuleHandle module, const char* name);

}  // namespace platform
