// Every toolbar button and menu item of the Influence Editor, used in the
// studio's Qt window on the arm scene: what each does is read from the
// window's pixels, the buttons' and menu items' check marks, the dialogs it
// opens, the rollup and the saved scene.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/qt_toolbar_widgets.h"
#include "studio/editor_window_fixture.h"
#include "studio/pick_by_name_dialog.h"

namespace studio_test {
namespace {

// Control id of the rollup text that tells which bones are selected; rollupLabel() reads it.
constexpr int SELECTION_LABEL = 1050;

// The toolbar's and the menu's commands beyond those the fixture names.
constexpr int ZOOM = 1042, ZOOM_EXTENT = 1043, ROTATE = 1044, PAN = 1045, DESELECT_ALL_BONES = 1047,
              INVERT_BONES = 1048, SELECT_BONES_FROM_LIST = 1051, EDIT_INTERACTIVELY = 1052,
              EDIT_INFLUENCE = 1053, INCLUDE = 1055, SELECT_EXCLUDED = 1056, SELECT_ALL_VERTICES = 1057,
              DESELECT_ALL_VERTICES = 1058, INVERT_VERTICES = 1059, ZOOM_REGION = 1064, ZONE_SELECT = 1066,
              ZONE_DESELECT = 1067, DRAW_BONES = 1068, VISUALISE = 1069, RESET_EXCLUSION = 1072,
              VERTEX_DISPLAY_MODE = 1073, SELECT_UNLINKED = 1074, DESELECT_UNLINKED = 1075,
              EXCLUDE_UNLINKED = 1076;
// VIEW_USER ends the run of view commands that a test below steps through from VIEW_FRONT, so
// those ids have to stay consecutive.
constexpr int CLOSE = 40003, VIEW_USER = 40011;

// The influence dialog's controls.
constexpr int DIALOG_OK = 1039, DIALOG_LABEL = 1042, FALLOFF_CHECK = 1043, STRENGTH_CHECK = 1044,
              FALLOFF_EDIT = 1045, STRENGTH_EDIT = 1046;

// The helpers below compare these colours exactly, without tolerance. A change to the editor's
// palette, or blended edges, would make the counts wrong.
const QRgb BACKGROUND = qRgb(192, 192, 192), BONE = qRgb(0, 128, 0), SELECTED_BONE = qRgb(255, 255, 255),
           MESH_EDGE = qRgb(128, 128, 128), VERTEX = qRgb(0, 0, 0), SELECTED_VERTEX = qRgb(255, 0, 0),
           TOOL_CIRCLE = qRgb(0, 255, 0);

// The mask drops the alpha byte on both sides, since qRgb() sets it to opaque and the picture's
// format may not.
int count(const QImage& picture, QRgb colour) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) n += (picture.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
  return n;
}

// The smallest rectangle holding every pixel that is not the background.
QRect drawnArea(const QImage& picture) {
  // The rectangle starts null, and uniting a null rectangle with a pixel gives that pixel. A
  // picture of nothing but background therefore returns an empty area, which callers can test.
  QRect area;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((picture.pixel(x, y) & 0xffffff) != (BACKGROUND & 0xffffff)) area |= QRect(x, y, 1, 1);
  return area;
}

// The same pictures where the second does not show this colour.
bool sameApartFrom(const QImage& a, const QImage& b, QRgb colour) {
  // The order of the arguments matters: a pixel is skipped only when b has the colour. Where only
  // a has it, the pictures count as different, so the picture with the extra drawing goes second.
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((b.pixel(x, y) & 0xffffff) != (colour & 0xffffff) && (a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff))
        return false;
  return true;
}

// A pixel of this colour, or a null point.
QPoint find(const QImage& picture, QRgb colour) {
  // Rows are searched from the top and each from the left, so the same picture always gives the
  // same point.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((picture.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) return {x, y};
  return {};
}

// A pixel of this colour as far as can be from every pixel of the other one:
// a click there is near the boxes of the first colour only.
QPoint farFrom(const QImage& picture, QRgb colour, QRgb other) {
  // The first pass gathers the pixels to keep away from; the second takes, for each candidate, the
  // distance to the nearest of them and keeps the largest. Of two candidates whose nearest
  // neighbours are 3 and 9 steps away, the second wins. Time grows with the product of the two
  // pixel counts.
  std::vector<QPoint> others;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((picture.pixel(x, y) & 0xffffff) == (other & 0xffffff)) others.emplace_back(x, y);
  QPoint best;
  int bestDistance = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if ((picture.pixel(x, y) & 0xffffff) != (colour & 0xffffff)) continue;
      // If the other colour is absent, this start value stays and the first candidate is returned.
      // On a tie the earlier pixel is kept.
      int nearest = 1 << 30;
      for (const QPoint& o : others) nearest = std::min(nearest, (o - QPoint(x, y)).manhattanLength());
      if (nearest > bestDistance) bestDistance = nearest, best = QPoint(x, y);
    }
  return best;
}

class EditorTourTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    // A fatal assertion ends only the function it stands in, so SetUp has to ask after each step
    // whether it may go on.
    if (HasFatalFailure()) return;
    openEditor();
    if (HasFatalFailure()) return;
    // The view and whether the mesh is drawn are kept from one opening to the
    // next. In the User view the bone boxes show beside the mesh; in the side
    // views the mesh's outline covers them.
    menu(VIEW_USER);
    // The button is a toggle: clicking it without looking first would hide a mesh that was left
    // visible.
    if (!tool(DRAW_MESH)->isChecked()) click(DRAW_MESH);
    ASSERT_TRUE(tool(DRAW_MESH)->isChecked());
    viewportRows();
  }
  // What the viewport shows now; its (0, 0) is the client point at(0, 0).
  QImage picture() {
    // Pending events are handled first so that repaints caused by the last action are in the
    // picture. The copy is deep, so pictures kept by a test do not change when the window is
    // painted again.
    QApplication::processEvents();
    const QImage* shown = windows().clientImage(handle);
    // Both end rows belong to the viewport, hence the + 1: rows 30 to 429 give a picture 400 high.
    // Without a client image the result is a null picture.
    return shown ? shown->copy(0, first, client->width(), last - first + 1) : QImage();
  }
  // With first at 30, the picture's point (10, 5) is the client's (10, 35). The mouse helpers
  // below all convert through here, so tests use picture coordinates throughout.
  QPoint at(QPoint inPicture) const { return inPicture + QPoint(0, first); }

  void press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(client, b, keys, at(p));
  }
  void release(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseRelease(client, b, keys, at(p));
    releaseModifiers(client);
  }
  void move(QPoint p) { QTest::mouseMove(client, at(p)); }
  // The same modifiers go to the press and the release. A test that needs them at one end only
  // calls press() and release() itself.
  void clickAt(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
    press(p, b, keys);
    release(p, b, keys);
    QApplication::processEvents();
  }
  // Clicks just inside the top right corner; the tests use it to put away the tool that is armed.
  void rightClick() { clickAt({client->width() - 4, 4}, Qt::RightButton); }

  // Runs act; the first dialog the editor runs modally meanwhile is handed to
  // answer, which must end it. False when none appeared. The backend runs its
  // dialogs without Qt's modality (it disables their owner instead), so the
  // fixture's answerModal does not see them.
  bool answerEditorDialog(const std::function<void()>& act, const std::function<void(platform::Window)>& answer) {
    // The timer has to run before act, because act does not return while the dialog is up; the
    // dialog's own event loop is what lets the timer fire.
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      const platform::Window d = windows().runningModalDialog();
      if (d && !seen && windows().widget(d) && windows().widget(d)->isVisible()) {
        // Set before the answer is given: answering can run events, and another tick must not
        // answer the same dialog twice. The visibility test above leaves a dialog that is still
        // being set up for a later tick.
        seen = true;
        answer(d);
      }
    });
    poll.start();
    act();
    poll.stop();
    return seen;
  }
  // The result is null when the id belongs to another kind of widget. Callers use it unchecked, so
  // W must match the control.
  template <class W>
  W* item(platform::Window dialog, int id) {
    return qobject_cast<W*>(windows().widget(windows().getDialogItem(dialog, id)));
  }
  // Sets the influence dialog's boxes and fields and presses OK.
  void fillInfluence(platform::Window d, bool falloffOn, const char* falloff, bool strengthOn, const char* strength) {
    // Both fields are filled whatever the boxes say, so a test can put a value beside an unchecked
    // box and show that it is ignored.
    item<QCheckBox>(d, FALLOFF_CHECK)->setChecked(falloffOn);
    item<QCheckBox>(d, STRENGTH_CHECK)->setChecked(strengthOn);
    item<QLineEdit>(d, FALLOFF_EDIT)->setText(QString::fromLatin1(falloff));
    item<QLineEdit>(d, STRENGTH_EDIT)->setText(QString::fromLatin1(strength));
    item<QPushButton>(d, DIALOG_OK)->click();
  }

  // Chooses bones by name in the host's pick dialog of "Select bones from list".
  void chooseBones(const QStringList& names) {
    // The assertion ends this helper only; the test that called it carries on.
    ASSERT_TRUE(answerModal<studio::PickByNameDialog>([&] { click(SELECT_BONES_FROM_LIST); },
                                                      [&](studio::PickByNameDialog* d) {
                                                        // The old selection is cleared first, so the outcome
                                                        // is exactly the given names whatever the dialog had
                                                        // selected on opening. A name that is not in the
                                                        // list is passed over without an error.
                                                        d->list()->clearSelection();
                                                        for (int i = 0; i < d->list()->count(); ++i)
                                                          if (names.contains(d->list()->item(i)->text()))
                                                            d->list()->item(i)->setSelected(true);
                                                        d->confirmButton()->click();
                                                      }));
  }

  // Reads the saved records and not the window, so the tests can check that the colours on screen
  // and the stored selection agree.
  std::set<std::string> selectedBones() {
    std::set<std::string> names;
    for (const auto& [name, r] : saved())
      if (r["selected"] == 1) names.insert(name);
    return names;
  }
  std::string rollupLabel() {
    char text[256] = {};
    windows().getWindowText(windows().getDialogItem(rollup, SELECTION_LABEL), text, sizeof text);
    return text;
  }

  // The whole chain of the arm scene; comparing with this set also fails if a further bone turns
  // up selected.
  const std::set<std::string> ALL_BONES{"Elbow", "Wrist", "Tip"};
};

// The tests below use each of these once at least.
TEST_F(EditorTourTest, TheToolbarAndTheMenuHoldTheToolsThisTourUses) {
  // The sets are compared for equality, so a button too many fails just as a missing one does. A
  // new toolbar button has to be added here.
  const std::set<int> buttons{ZOOM,
                              ZOOM_REGION,
                              ZOOM_EXTENT,
                              ROTATE,
                              PAN,
                              SELECT_ALL_BONES,
                              DESELECT_ALL_BONES,
                              INVERT_BONES,
                              SELECT_UNLINKED,
                              DESELECT_UNLINKED,
                              SELECT_BONES_FROM_LIST,
                              EDIT_INTERACTIVELY,
                              EDIT_INFLUENCE,
                              VISUALISE,
                              SELECT_ALL_VERTICES,
                              DESELECT_ALL_VERTICES,
                              INVERT_VERTICES,
                              SELECT_BY_REGION,
                              ZONE_SELECT,
                              ZONE_DESELECT,
                              EXCLUDE,
                              INCLUDE,
                              SELECT_EXCLUDED,
                              EXCLUDE_UNLINKED,
                              RESET_EXCLUSION,
                              DRAW_BONES,
                              DRAW_MESH,
                              VERTEX_DISPLAY_MODE};
  std::set<int> shown;
  for (platform::ToolButton* b : toolButtons()) shown.insert(b->command());
  EXPECT_EQ(shown, buttons);
  for (int command = VIEW_FRONT; command <= VIEW_USER; ++command) EXPECT_NE(action(command), nullptr) << command;
  EXPECT_NE(action(CLOSE), nullptr);
}

TEST_F(EditorTourTest, EachViewOfTheMenuIsCheckedAndShowsTheArmFromItsSide) {
  struct Case {
    int command;
    bool alongTheArm;  // looking down the arm, which then shows as wide as high
  };
  const Case cases[] = {{40005, false}, {40006, false}, {40007, false}, {40008, false},
                        {40009, true},  {40010, true},  {40011, false}};
  std::map<int, QImage> pictures;
  for (const Case& c : cases) {
    menu(c.command);
    // All seven marks are checked after each command: the chosen view's must be on and the other
    // six off.
    for (const Case& other : cases)
      EXPECT_EQ(action(other.command)->isChecked(), other.command == c.command) << c.command << " " << other.command;
    pictures[c.command] = picture();
    const QRect area = drawnArea(pictures[c.command]);
    ASSERT_FALSE(area.isEmpty()) << c.command;
    if (c.command == VIEW_USER) continue;
    if (c.alongTheArm) {
      // Seen along its length, the arm's longer side must stay under twice the shorter: 100 by 60
      // passes, 100 by 45 does not.
      EXPECT_LT(std::max(area.width(), area.height()), 2 * std::min(area.width(), area.height())) << c.command;
    } else {
      // From the side the height must be more than three times the width, so 200 by 60 passes and
      // 200 by 70 fails.
      EXPECT_GT(area.height(), 3 * area.width()) << c.command << ": the arm stands upright";
    }
    if (c.command == VIEW_FRONT) shot(editor, "editor_front_view.png");
  }
  shot(editor, "editor_user_view.png");
  // Done after the loop because the User view comes last and all the pictures are needed.
  for (const Case& c : cases) {
    if (c.command != VIEW_USER) {
      EXPECT_NE(pictures[VIEW_USER], pictures[c.command]) << c.command;
    }
  }
}

TEST_F(EditorTourTest, DrawTogglesShowAndHideTheMeshAndTheBones) {
  // The reference for this test: each time both parts are shown again, the picture must match it
  // pixel for pixel.
  const QImage both = picture();
  EXPECT_GT(count(both, MESH_EDGE), 0);
  EXPECT_GT(count(both, VERTEX), 0);
  EXPECT_GT(count(both, BONE), 0);
  EXPECT_TRUE(tool(DRAW_BONES)->isChecked());

  click(DRAW_MESH);
  EXPECT_FALSE(tool(DRAW_MESH)->isChecked());
  EXPECT_FALSE(tool(SELECT_ALL_VERTICES)->isEnabled()) << "vertex tools need the mesh drawn";
  const QImage bones = picture();
  EXPECT_EQ(count(bones, MESH_EDGE), 0);
  EXPECT_EQ(count(bones, VERTEX), 0);
  EXPECT_GT(count(bones, BONE), 0);

  click(DRAW_MESH);
  EXPECT_TRUE(tool(DRAW_MESH)->isChecked());
  EXPECT_EQ(picture(), both);

  click(DRAW_BONES);
  EXPECT_FALSE(tool(DRAW_BONES)->isChecked());
  EXPECT_FALSE(tool(SELECT_ALL_BONES)->isEnabled()) << "bone tools need the bones drawn";
  const QImage mesh = picture();
  EXPECT_EQ(count(mesh, BONE), 0);
  EXPECT_GT(count(mesh, MESH_EDGE), 0);

  // With the bones hidden, hiding the mesh brings the bones back.
  click(DRAW_MESH);
  EXPECT_FALSE(tool(DRAW_MESH)->isChecked());
  EXPECT_TRUE(tool(DRAW_BONES)->isChecked());
  EXPECT_GT(count(picture(), BONE), 0);
  // One click is enough to get both back, since the bones were already switched on again by hiding
  // the mesh.
  click(DRAW_MESH);
  EXPECT_EQ(picture(), both);
}

TEST_F(EditorTourTest, BoneSelectionCommandsColourTheBoxesAndReachTheRollupOnClose) {
  ASSERT_TRUE(selectedBones().empty());
  EXPECT_EQ(count(picture(), SELECTED_BONE), 0);

  click(SELECT_ALL_BONES);
  QImage p = picture();
  EXPECT_GT(count(p, SELECTED_BONE), 0);
  // With everything selected no box may keep the unselected colour; after deselecting, the reverse
  // holds.
  EXPECT_EQ(count(p, BONE), 0);
  EXPECT_EQ(selectedBones(), ALL_BONES);

  click(DESELECT_ALL_BONES);
  p = picture();
  EXPECT_EQ(count(p, SELECTED_BONE), 0);
  EXPECT_GT(count(p, BONE), 0);
  EXPECT_TRUE(selectedBones().empty());

  // Inverting starts from an empty selection, so the result must be all three bones.
  click(INVERT_BONES);
  EXPECT_EQ(count(picture(), BONE), 0);
  EXPECT_EQ(selectedBones(), ALL_BONES);

  chooseBones({"Wrist"});
  p = picture();
  EXPECT_GT(count(p, SELECTED_BONE), 0);
  EXPECT_GT(count(p, BONE), 0);
  EXPECT_EQ(selectedBones(), std::set<std::string>{"Wrist"});

  menu(CLOSE);
  // The handle alone is not enough: the loop also makes sure that no Qt window with the editor's
  // title is left on screen.
  EXPECT_FALSE(windows().isWindow(handle));
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible() && w->windowTitle() == QLatin1String(EDITOR_TITLE));
  // A single selected bone is given by name, followed by the number of bones in the skeleton.
  EXPECT_EQ(rollupLabel(), "<Wrist> / 3");
}

TEST_F(EditorTourTest, UnlinkedPicksOnASingleChainChangeTheSelectionOnlyWithShift) {
  click(SELECT_ALL_BONES);
  click(SELECT_UNLINKED);
  EXPECT_TRUE(tool(SELECT_UNLINKED)->isChecked());
  // The point is found once and used for every click: the picks change only colours, not the
  // camera, so the box stays under it.
  const QPoint bone = find(picture(), SELECTED_BONE);
  ASSERT_FALSE(bone.isNull());
  // Every bone of the chain is linked to the picked one: only "only" (Shift) changes them.
  clickAt(bone);
  EXPECT_EQ(selectedBones(), ALL_BONES);
  clickAt(bone, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_TRUE(selectedBones().empty());
  EXPECT_TRUE(tool(SELECT_UNLINKED)->isChecked()) << "the pick tool stays";

  click(DESELECT_UNLINKED);
  EXPECT_FALSE(tool(SELECT_UNLINKED)->isChecked());
  EXPECT_TRUE(tool(DESELECT_UNLINKED)->isChecked());
  // The selection is empty at this point. A plain pick takes away unlinked bones, of which there
  // are none; with Shift all bones but the unlinked ones end up selected, which is the whole
  // chain.
  clickAt(bone);
  EXPECT_TRUE(selectedBones().empty());
  clickAt(bone, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(selectedBones(), ALL_BONES);
  rightClick();
  EXPECT_FALSE(tool(DESELECT_UNLINKED)->isChecked());
}

TEST_F(EditorTourTest, VertexAndZoneCommandsMarkTheSelectedVertices) {
  EXPECT_EQ(count(picture(), SELECTED_VERTEX), 0);
  click(SELECT_ALL_VERTICES);
  const QImage all = picture();
  EXPECT_GT(count(all, SELECTED_VERTEX), 0);
  EXPECT_EQ(count(all, VERTEX), 0) << "every vertex shows as a red dot";

  // The mode swaps the size of the dots, so the same selection covers more red pixels. A second
  // click must bring back the first picture exactly.
  click(VERTEX_DISPLAY_MODE);
  EXPECT_GT(count(picture(), SELECTED_VERTEX), count(all, SELECTED_VERTEX)) << "the larger dots";
  click(VERTEX_DISPLAY_MODE);
  EXPECT_EQ(picture(), all);

  click(DESELECT_ALL_VERTICES);
  const QImage none = picture();
  EXPECT_EQ(count(none, SELECTED_VERTEX), 0);
  // Inverting nothing gives everything, and inverting again gives nothing, each checked against
  // the pictures of the direct commands.
  click(INVERT_VERTICES);
  EXPECT_EQ(picture(), all);
  click(INVERT_VERTICES);
  EXPECT_EQ(picture(), none);

  // The zone of the tip: some vertices, not all of them.
  chooseBones({"Tip"});
  click(ZONE_SELECT);
  const QImage zone = picture();
  EXPECT_GT(count(zone, SELECTED_VERTEX), 0);
  EXPECT_GT(count(zone, VERTEX), 0);
  // The same bone is still chosen, so this takes away exactly the zone just added.
  click(ZONE_DESELECT);
  EXPECT_EQ(count(picture(), SELECTED_VERTEX), 0);
}

TEST_F(EditorTourTest, ExclusionCommandsEditTheSkeletonsExclusionSets) {
  // The arm scene starts with these eight vertices excluded from Tip; the expected sets further
  // down are built on them.
  const std::set<int> ring{0, 1, 2, 3, 4, 5, 6, 7};
  menu(VIEW_FRONT);
  ASSERT_EQ(exclusions().at("Tip"), ring);
  // Exclude and Include work on the selected bones, so all of them are chosen before any vertices
  // are.
  click(SELECT_ALL_BONES);

  // A region from the top left to the middle of the bottom edge, Ctrl at the release.
  click(SELECT_BY_REGION);
  EXPECT_TRUE(tool(SELECT_BY_REGION)->isChecked());
  const QImage before = picture();
  const int middle = before.width() / 2;
  const QPoint from(2, 2), to(middle, before.height() - 3);
  // Press, halfway and end are sent separately so that the rubber band can be seen before the
  // release completes the region.
  press(from);
  move((from + to) / 2);
  move(to);
  EXPECT_NE(picture(), before) << "the rubber band shows";
  release(to, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_TRUE(tool(SELECT_BY_REGION)->isChecked());
  const QImage region = picture();
  ASSERT_GT(count(region, SELECTED_VERTEX), 0);
  // The cut starts three pixels right of the edge, to allow for the width of the dots. It also
  // reaches past the picture's right side, where QImage fills in zeros; those read as black and do
  // not disturb a count of red.
  EXPECT_EQ(count(region.copy(middle + 3, 0, region.width(), region.height()), SELECTED_VERTEX), 0);
  shot(editor, "editor_region_selection.png");

  click(EXCLUDE);
  EXPECT_FALSE(tool(SELECT_BY_REGION)->isChecked());
  const std::map<std::string, std::set<int>> excluded = exclusions();
  // Whatever the region caught becomes the expected set: Elbow and Wrist get just that, while Tip
  // keeps its ring and gains the rest.
  const std::set<int> left = excluded.at("Elbow");
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(excluded.at("Wrist"), left);
  std::set<int> tip = ring;
  tip.insert(left.begin(), left.end());
  EXPECT_EQ(excluded.at("Tip"), tip);

  // Selecting what is excluded adds the tip's ring, which reaches right of the middle.
  click(DESELECT_ALL_VERTICES);
  click(SELECT_EXCLUDED);
  const QImage all = picture();
  EXPECT_GT(count(all.copy(middle + 3, 0, all.width(), all.height()), SELECTED_VERTEX), 0);

  // Every excluded vertex is selected now and so is every bone, so one Include must empty all
  // three sets.
  click(INCLUDE);
  for (const auto& [bone, set] : exclusions()) {
    EXPECT_TRUE(set.empty()) << bone;
  }

  // On one chain every bone is linked to every other: nothing to exclude.
  click(EXCLUDE_UNLINKED);
  for (const auto& [bone, set] : exclusions()) {
    EXPECT_TRUE(set.empty()) << bone;
  }
  // Without a selected bone the command has nothing to work on and must say so in a message box.
  click(DESELECT_ALL_BONES);
  QString message;
  EXPECT_TRUE(answerModal<QMessageBox>([&] { click(EXCLUDE_UNLINKED); },
                                       [&](QMessageBox* box) {
                                         message = box->text();
                                         box->accept();
                                       }));
  EXPECT_TRUE(message.contains(QStringLiteral("Select some bones first"))) << message.toStdString();

  // The vertices picked by "select excluded" are still selected, so choosing the bones again is
  // enough for Exclude to fill the sets once more.
  click(SELECT_ALL_BONES);
  click(EXCLUDE);
  ASSERT_FALSE(exclusions().at("Elbow").empty());
  // Returns whether the question appeared at all, so both answers also check that the command asks
  // first.
  auto answerReset = [&](QMessageBox::StandardButton answer) {
    return answerModal<QMessageBox>([&] { click(RESET_EXCLUSION); },
                                    [&](QMessageBox* box) { box->button(answer)->click(); });
  };
  EXPECT_TRUE(answerReset(QMessageBox::No));
  EXPECT_FALSE(exclusions().at("Elbow").empty()) << "declined";
  EXPECT_TRUE(answerReset(QMessageBox::Yes));
  for (const auto& [bone, set] : exclusions()) {
    EXPECT_TRUE(set.empty()) << bone;
  }
}

TEST_F(EditorTourTest, InfluenceDialogsEditTheSelectedBonesAndThePickedOne) {
  chooseBones({"Elbow", "Tip"});
  QString label;
  ASSERT_TRUE(answerEditorDialog([&] { click(EDIT_INFLUENCE); },
                                 [&](platform::Window d) {
                                   label = item<QLabel>(d, DIALOG_LABEL)->text();
                                   shot(windows().widget(d), "editor_influence_dialog.png");
                                   // The falloff is typed in percent, so 50 is saved as 0.5. The
                                   // strength's box stays off, and its 7 must not reach any bone.
                                   fillInfluence(d, true, "50", false, "7");
                                 }));
  EXPECT_EQ(label, "2 / 3");
  std::map<std::string, nlohmann::json> records = saved();
  EXPECT_FLOAT_EQ(records["Elbow"]["falloff"].get<float>(), 0.5f);
  EXPECT_FLOAT_EQ(records["Tip"]["falloff"].get<float>(), 0.5f);
  // Wrist was not selected and keeps its value.
  EXPECT_FLOAT_EQ(records["Wrist"]["falloff"].get<float>(), 1.0f);
  for (const char* bone : {"Elbow", "Wrist", "Tip"}) {
    EXPECT_FLOAT_EQ(records[bone]["strength"].get<float>(), 1.0f) << bone;
  }

  // The interactive tool opens the dialog for the bone clicked: the only one drawn unselected.
  chooseBones({"Elbow", "Tip"});
  click(EDIT_INTERACTIVELY);
  EXPECT_TRUE(tool(EDIT_INTERACTIVELY)->isChecked());
  // The boxes of neighbouring bones lie close together, so the click goes to the point of Wrist
  // farthest from the selected ones.
  const QPoint wrist = farFrom(picture(), BONE, SELECTED_BONE);
  ASSERT_FALSE(wrist.isNull());
  ASSERT_TRUE(answerEditorDialog([&] { clickAt(wrist); },
                                 [&](platform::Window d) {
                                   label = item<QLabel>(d, DIALOG_LABEL)->text();
                                   // The roles are swapped: the falloff is off, so its 1 must not
                                   // be saved as 0.01, and the strength of 2.5 is stored as typed,
                                   // without a percent conversion.
                                   fillInfluence(d, false, "1", true, "2.5");
                                 }));
  EXPECT_EQ(label, "Wrist");
  records = saved();
  EXPECT_FLOAT_EQ(records["Wrist"]["strength"].get<float>(), 2.5f);
  EXPECT_FLOAT_EQ(records["Wrist"]["falloff"].get<float>(), 1.0f);
  EXPECT_TRUE(tool(EDIT_INTERACTIVELY)->isChecked());
  rightClick();
  EXPECT_FALSE(tool(EDIT_INTERACTIVELY)->isChecked());
}

TEST_F(EditorTourTest, VisualisingABonePaintsItsInfluenceOverTheMesh) {
  const QImage wire = picture();
  const QRect arm = drawnArea(wire);
  click(VISUALISE);
  EXPECT_TRUE(tool(VISUALISE)->isChecked());
  // The point comes from the picture taken before the tool was armed, as the bone boxes are plain
  // to see there.
  const QPoint bone = find(wire, BONE);
  ASSERT_FALSE(bone.isNull());
  clickAt(bone);
  const QImage painted = picture();
  EXPECT_NE(painted, wire);
  // Right of the legend, which sits at the lower left corner.
  int coloured = 0;
  for (int y = 0; y < painted.height(); ++y)
    for (int x = 70; x < painted.width(); ++x) {
      const QRgb c = painted.pixel(x, y) & 0xffffff;
      // Counts pixels that are neither grey nor the colour of a bone box: (255, 128, 0) counts,
      // (128, 128, 128) does not. Wire edges, dots and background are all grey, so only the
      // painting is left.
      coloured += qRed(c) != qGreen(c) || qGreen(c) != qBlue(c) ? c != (BONE & 0xffffff) : 0;
    }
  // At least a quarter of the arm's bounding rectangle must be coloured: for 40 by 200 that is
  // more than 2000 pixels. Mere lines would not reach it.
  EXPECT_GT(coloured, arm.width() * arm.height() / 4) << "the arm is painted solid";
  shot(editor, "editor_visualised_bone.png");
  rightClick();
  EXPECT_FALSE(tool(VISUALISE)->isChecked());
}

TEST_F(EditorTourTest, CameraDragsChangeThePictureAndRightClickRestoresIt) {
  struct Case {
    int command;
    QPoint from, to;
  };
  // Inside the rotate circle: an orbit. Zoom grows when dragged upwards.
  const QSize size = picture().size();
  const QPoint centre(size.width() / 2, size.height() / 2);
  const Case cases[] = {{ZOOM, centre, centre + QPoint(0, -60)},
                        {PAN, centre, centre + QPoint(50, 20)},
                        {ROTATE, centre, centre + QPoint(40, 25)},
                        {ZOOM_REGION, centre - QPoint(30, 30), centre + QPoint(30, 30)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Every round starts from the fitted front view, so a drag cannot carry over into the next
    // command.
    menu(VIEW_FRONT);
    click(ZOOM_EXTENT);
    const QImage armed = picture();
    click(c.command);
    EXPECT_TRUE(tool(c.command)->isChecked());
    press(c.from);
    move((c.from + c.to) / 2);
    move(c.to);
    EXPECT_NE(picture(), armed);
    if (c.command == ROTATE) shot(editor, "editor_rotate_drag.png");
    // A right click during the drag: the camera as it was when the tool was armed.
    press(c.to, Qt::RightButton);
    release(c.to, Qt::RightButton);
    release(c.to);
    EXPECT_FALSE(tool(c.command)->isChecked());
    EXPECT_EQ(picture(), armed);
    EXPECT_TRUE(action(VIEW_FRONT)->isChecked());

    // A completed drag stays, and the tool is armed again until a right click.
    click(c.command);
    press(c.from);
    move((c.from + c.to) / 2);
    move(c.to);
    release(c.to);
    EXPECT_TRUE(tool(c.command)->isChecked());
    const QImage moved = picture();
    EXPECT_NE(moved, armed);
    rightClick();
    EXPECT_FALSE(tool(c.command)->isChecked());
    const QImage ended = picture();
    // The circle disappears when the tool is put away, so its pixels in the earlier picture are
    // left out; everything else must be unchanged.
    EXPECT_TRUE(sameApartFrom(ended, moved, TOOL_CIRCLE)) << "the camera of the completed drag";
    EXPECT_EQ(count(ended, TOOL_CIRCLE), 0);
    if (c.command == ROTATE) {
      EXPECT_GT(count(moved, TOOL_CIRCLE), 0) << "the armed rotate tool shows its circle";
    }
  }
}

TEST_F(EditorTourTest, ZoomExtentFitsTheSceneAfterAZoomIn) {
  menu(VIEW_FRONT);
  const QImage fitted = picture();
  const QRect whole(QPoint(0, 0), fitted.size());
  click(ZOOM);
  const QPoint centre(fitted.width() / 2, fitted.height() / 2);
  press(centre);
  move(centre + QPoint(0, -150));
  release(centre + QPoint(0, -150));
  rightClick();
  const QRect zoomed = drawnArea(picture());
  // The drawn area cannot exceed the picture, so touching both its top and bottom rows is the sign
  // that the arm runs on beyond them.
  EXPECT_TRUE(zoomed.top() <= whole.top() && zoomed.bottom() >= whole.bottom()) << "the arm runs off the view";
  click(ZOOM_EXTENT);
  const QRect extent = drawnArea(picture());
  // The comparisons are strict: a fitted arm leaves at least one row or column of background on
  // each side.
  EXPECT_GT(extent.top(), whole.top());
  EXPECT_LT(extent.bottom(), whole.bottom());
  EXPECT_GT(extent.left(), whole.left());
  EXPECT_LT(extent.right(), whole.right());
}

}  // namespace
}  // namespace studio_test
