#include <array>
#include <cstdint>
#include <string_view>

#include "resources/pixel_art.h"
#include "resources/resources.h"

namespace skelvane {

namespace {

constexpr int IMAGE = 16;  // each image is IMAGE × IMAGE pixels
constexpr int IMAGE_COUNT = 33;
constexpr int STRIP_WIDTH = IMAGE * IMAGE_COUNT;
// The silver entry, the button face: what '.' stands for, and what a toolbar
// replaces by its own face colour.
constexpr uint8_t FACE = 7;

using Picture = std::array<std::string_view, IMAGE>;

constexpr Picture BLANK = {"................", "................", "................", "................",
                           "................", "................", "................", "................",
                           "................", "................", "................", "................",
                           "................", "................", "................", "................"};

// Image i is the picture of toolbar button i, in the toolbar's order; the
// characters are those of pixel_art.h. Selected bones are white and unselected
// ones green, selected vertices red and unselected ones black, as the editor's
// viewport draws them. The gaps between button groups use no image; theirs are
// left blank.
constexpr Picture PICTURES[IMAGE_COUNT] = {
    // 0 "Zoom": a magnifier.
    Picture{
        "................",
        "....#####.......",
        "..##ccccc##.....",
        "..#wwccccc#.....",
        ".#wwccccccc#....",
        ".#wcccccccc#....",
        ".#ccccccccc#....",
        ".#ccccccccc#....",
        ".#ccccccccc#....",
        "..#ccccccc#.....",
        "..##ccccc###....",
        "....#####mm#....",
        ".........#mmm#..",
        "..........#mmm#.",
        "...........#mmm#",
        "............####",
    },
    // 1 "Zoom region": a magnifier over the dashed region it zooms to.
    Picture{
        "#w#w#w#w#w#.....",
        "w.........w.....",
        "#.........#.....",
        "w.........w.....",
        "#.........#.....",
        "w.........w.....",
        "#.........#.....",
        "w........###....",
        "#.......#ccc#...",
        "w......#cwccc#..",
        "#w#w#w##ccccc#..",
        ".......#ccccc#..",
        "........#ccc###.",
        ".........####m#.",
        "............#mm#",
        ".............###",
    },
    // 2 "Zoom extent": a bone filling the view, whose corners frame it.
    Picture{
        "###..........###",
        "#..............#",
        "#..............#",
        "................",
        "................",
        "................",
        "..##........##..",
        ".#ww########ww#.",
        "..#wwwwwwwwww#..",
        ".#ww########ww#.",
        "..##........##..",
        "................",
        "................",
        "#..............#",
        "#..............#",
        "###..........###",
    },
    // 3 "Rotate viewport": an arrow turning round the view's centre.
    Picture{
        "................",
        ".......#........",
        ".......##.......",
        "....####b#......",
        "...#bbbbbb#.....",
        "..#bbbbbbbb#....",
        ".#bbb##bbb#.....",
        ".#bb#..#b#......",
        "#bb#....#...##..",
        "#bb#.......#bb#.",
        "#bb#.......#bb#.",
        "#bbb#.....#bbb#.",
        ".#bbb#####bbb#..",
        "..#bbbbbbbbb#...",
        "...##bbbbb##....",
        ".....#####......",
    },
    // 4 "Pan (move) viewport": arrows in the four directions of the move.
    Picture{
        ".......#........",
        "......###.......",
        ".....#####......",
        ".......#........",
        ".......#........",
        "..#....#....#...",
        ".##....#....##..",
        "###############.",
        ".##....#....##..",
        "..#....#....#...",
        ".......#........",
        ".......#........",
        ".....#####......",
        "......###.......",
        ".......#........",
        "................",
    },
    // 5: the gap between two button groups.
    BLANK,
    // 6 "Select all bones": two bones, both selected (white, as the viewport draws
    // selected bones).
    Picture{
        "................",
        "................",
        ".##......##.....",
        "#ww######ww#....",
        ".#wwwwwwww#.....",
        "#ww######ww#....",
        ".##......##.....",
        "................",
        "................",
        ".....##......##.",
        "....#ww######ww#",
        ".....#wwwwwwww#.",
        "....#ww######ww#",
        ".....##......##.",
        "................",
        "................",
    },
    // 7 "Deselect all bones": two bones, neither selected (green, as the viewport
    // draws the others).
    Picture{
        "................",
        "................",
        ".##......##.....",
        "#GG######GG#....",
        ".#GGGGGGGG#.....",
        "#GG######GG#....",
        ".##......##.....",
        "................",
        "................",
        ".....##......##.",
        "....#GG######GG#",
        ".....#GGGGGGGG#.",
        "....#GG######GG#",
        ".....##......##.",
        "................",
        "................",
    },
    // 8 "Invert bones' selection": a selected and an unselected bone, an arrow
    // swapping them.
    Picture{
        "................",
        "..............#.",
        ".##......##..###",
        "#ww######ww#..#.",
        ".#wwwwwwww#...#.",
        "#ww######ww#..#.",
        ".##......##...#.",
        "..............#.",
        "..............#.",
        ".##......##...#.",
        "#GG######GG#..#.",
        ".#GGGGGGGG#...#.",
        "#GG######GG#..#.",
        ".##......##..###",
        "..............#.",
        "................",
    },
    // 9 "Select unlinked ": a broken chain link over a selected bone.
    Picture{
        "................",
        ".#####.r..#####.",
        "#ggggg#..#ggggg#",
        "#g...g#yy#g...g#",
        "#ggggg#..#ggggg#",
        ".#####..r.#####.",
        "................",
        "................",
        "................",
        "...##......##...",
        "..#ww######ww#..",
        "...#wwwwwwww#...",
        "..#ww######ww#..",
        "...##......##...",
        "................",
        "................",
    },
    // 10 "Deselect unlinked": a broken chain link over an unselected bone.
    Picture{
        "................",
        ".#####.r..#####.",
        "#ggggg#..#ggggg#",
        "#g...g#yy#g...g#",
        "#ggggg#..#ggggg#",
        ".#####..r.#####.",
        "................",
        "................",
        "................",
        "...##......##...",
        "..#GG######GG#..",
        "...#GGGGGGGG#...",
        "..#GG######GG#..",
        "...##......##...",
        "................",
        "................",
    },
    // 11 "Select bones from list": a list with its chosen row highlighted.
    Picture{
        "................",
        "##############..",
        "#wwwwwwwwwwww#..",
        "#wggggggggwww#..",
        "#wwwwwwwwwwww#..",
        "#nnnnnnnnnnnn#..",
        "#nwwwwwwwwwnn#..",
        "#nnnnnnnnnnnn#..",
        "#wwwwwwwwwwww#..",
        "#wggggggggwww#..",
        "#wwwwwwwwwwww#..",
        "#wwwwwwwwwwww#..",
        "#wggggggggwww#..",
        "#wwwwwwwwwwww#..",
        "##############..",
        "................",
    },
    // 12: the gap between two button groups.
    BLANK,
    // 13 "Edit bones' influence interactively": the pointer picking a bone, a slider
    // for its values.
    Picture{
        ".##......##.....",
        "#GG######GG#....",
        ".#GGGGGGGG#.....",
        "#GG######GG#....",
        ".##....#.##.....",
        ".......##.......",
        ".......#w#......",
        ".......#ww#.....",
        ".......#www#....",
        ".......#wwww#...",
        ".###...#wwwww#..",
        ".#w#...#ww##ww#.",
        "g#w#gg.#w#.#ww#.",
        ".#w#...##...#ww#",
        ".###........#ww#",
        ".............##.",
    },
    // 14 "Edit influence of selected bones": a selected bone over two sliders,
    // falloff and strength.
    Picture{
        "...##......##...",
        "..#ww######ww#..",
        "...#wwwwwwww#...",
        "..#ww######ww#..",
        "...##......##...",
        "................",
        "...###..........",
        "...#w#..........",
        "ggg#w#gggggggggg",
        "...#w#..........",
        "...###..........",
        ".........###....",
        ".........#w#....",
        "ggggggggg#w#gggg",
        ".........#w#....",
        ".........###....",
    },
    // 15 "Visualize bone's influence": the influence colours from red (all) to blue
    // (none), and the pointer that picks the bone.
    Picture{
        "......##........",
        "...###ll###.....",
        "..#yyylllcc#....",
        ".#ryyylllccc#...",
        "#rryyyl#lcccb#..",
        "rrryyyl##cccbb#.",
        "rrryyyl#w#ccbb#.",
        "rrryyyl#ww#cbb#.",
        "rrryyyl#www#bb#.",
        "#rryyyl#wwww##..",
        ".#ryyyl#wwwww#..",
        "..#yyyl#ww##ww#.",
        "...###l#w###ww#.",
        "......###...#ww#",
        "............#ww#",
        ".............##.",
    },
    // 16: the gap between two button groups.
    BLANK,
    // 17 "Select all vertices": a mesh with every vertex selected (red).
    Picture{
        "................",
        ".rrr..rrr..rrr..",
        ".rrrggrrrggrrr..",
        ".rrr..rrr..rrr..",
        "..g....g....g...",
        "..g....g....g...",
        ".rrr..rrr..rrr..",
        ".rrrggrrrggrrr..",
        ".rrr..rrr..rrr..",
        "..g....g....g...",
        "..g....g....g...",
        ".rrr..rrr..rrr..",
        ".rrrggrrrggrrr..",
        ".rrr..rrr..rrr..",
        "................",
        "................",
    },
    // 18 "Deselect all vertices": the mesh with no vertex selected (black).
    Picture{
        "................",
        ".###..###..###..",
        ".###gg###gg###..",
        ".###..###..###..",
        "..g....g....g...",
        "..g....g....g...",
        ".###..###..###..",
        ".###gg###gg###..",
        ".###..###..###..",
        "..g....g....g...",
        "..g....g....g...",
        ".###..###..###..",
        ".###gg###gg###..",
        ".###..###..###..",
        "................",
        "................",
    },
    // 19 "Invert vertices' selection": selected and unselected vertices, an arrow
    // swapping them.
    Picture{
        "................",
        ".rrr.rrr.rrr..#.",
        ".rrrgrrrgrrr.###",
        ".rrr.rrr.rrr..#.",
        "..g...g...g...#.",
        "..g...g...g...#.",
        ".###.###.###..#.",
        ".###g###g###..#.",
        ".###.###.###..#.",
        "..g...g...g...#.",
        "..g...g...g...#.",
        ".###.###.###..#.",
        ".###g###g###..#.",
        ".###.###.###.###",
        "..............#.",
        "................",
    },
    // 20 "Select vertices by region": a dashed region selecting the vertices inside.
    Picture{
        "#w#w#w#w#w......",
        "wrrr..rrr#.###..",
        "#rrrggrrrwg###..",
        "wrrr..rrr#.###..",
        "#.g....g.w..g...",
        "w.g....g.#..g...",
        "#rrr..rrrw.###..",
        "wrrrggrrr#g###..",
        "#rrr..rrrw.###..",
        "w#w#w#w#w#..g...",
        "..g....g....g...",
        ".###..###..###..",
        ".###gg###gg###..",
        ".###..###..###..",
        "................",
        "................",
    },
    // 21 "Select vertices in the zone(s) of selected bone(s)": a selected bone in its
    // zone; the vertices inside are selected, those outside are not.
    Picture{
        "##............##",
        "##...brrrbb...##",
        "...bbbrrr.bbb...",
        "..bb..rrr...bb..",
        ".bb..........bb.",
        ".b..##....##..b.",
        "bb.#ww####ww#.bb",
        "b...#wwwwww#...b",
        "b..#ww####ww#..b",
        "bb..##....##..bb",
        ".b............b.",
        ".bb...rrr....bb.",
        "..bb..rrr...bb..",
        "...bbbrrr.bbb...",
        "##...bbbbbb...##",
        "##............##",
    },
    // 22 "Deselect vertices in the zone(s) of selected bone(s)": the same with the
    // vertices inside deselected.
    Picture{
        "rr............rr",
        "rr...b###bb...rr",
        "...bbb###.bbb...",
        "..bb..###...bb..",
        ".bb..........bb.",
        ".b..##....##..b.",
        "bb.#ww####ww#.bb",
        "b...#wwwwww#...b",
        "b..#ww####ww#..b",
        "bb..##....##..bb",
        ".b............b.",
        ".bb...###....bb.",
        "..bb..###...bb..",
        "...bbb###.bbb...",
        "rr...bbbbbb...rr",
        "rr............rr",
    },
    // 23: the gap between two button groups.
    BLANK,
    // 24 "Exclude selected vertices from selected bones": a bone, vertices and the
    // sign of exclusion.
    Picture{
        ".##......##.....",
        "#ww######ww#....",
        ".#wwwwwwww#.....",
        "#ww######ww#....",
        ".##......##.....",
        "................",
        "................",
        "................",
        ".rrr............",
        ".rrr.......###..",
        ".rrr......#rrr#.",
        ".....rrr.#rrrrr#",
        ".rrr.rrr.#wwwww#",
        ".rrr.rrr.#rrrrr#",
        ".rrr......#rrr#.",
        "...........###..",
    },
    // 25 "Include selected vertices into selected bones": a bone, vertices and a
    // green plus.
    Picture{
        ".##......##.....",
        "#ww######ww#....",
        ".#wwwwwwww#.....",
        "#ww######ww#....",
        ".##......##.....",
        "................",
        "................",
        "................",
        ".rrr............",
        ".rrr.......###..",
        ".rrr......#GwG#.",
        ".....rrr.#GGwGG#",
        ".rrr.rrr.#wwwww#",
        ".rrr.rrr.#GGwGG#",
        ".rrr......#GwG#.",
        "...........###..",
    },
    // 26 "Select vertices excluded from selected bones": the sign of exclusion beside
    // vertices selected in a dashed region.
    Picture{
        ".##......##.....",
        "#ww######ww#....",
        ".#wwwwwwww#.....",
        "#ww######ww#....",
        ".##......##.....",
        "................",
        "#w#w#w#w#.......",
        "w.......w.......",
        "#rrr....#.......",
        "wrrr....w..###..",
        "#rrr....#.#rrr#.",
        "w...rrr.w#rrrrr#",
        "#...rrr.##wwwww#",
        "w...rrr.w#rrrrr#",
        "#.......#.#rrr#.",
        "w#w#w#w#w..###..",
    },
    // 27 "Exclude unlinked from selected bones": a broken chain link, a bone and the
    // sign of exclusion.
    Picture{
        ".#####.r..#####.",
        "#ggggg#..#ggggg#",
        "#g...g#yy#g...g#",
        "#ggggg#..#ggggg#",
        ".#####..r.#####.",
        "................",
        "................",
        "................",
        ".##....##.......",
        "#ww####ww#.###..",
        ".#wwwwww#.#rrr#.",
        "#ww####ww#rrrrr#",
        ".##....###wwwww#",
        ".........#rrrrr#",
        "..........#rrr#.",
        "...........###..",
    },
    // 28 "Reset exclusion": an eraser wiping out the sign of exclusion.
    Picture{
        "...........#....",
        "..........#w#...",
        ".........#www#..",
        "........#wwwww#.",
        ".......#wwwwwww#",
        "......#rrwwwwww#",
        ".....#rrrrwwww#.",
        "....#rrrrrrww#..",
        "....#rrrrrrr#...",
        "..####rrrrr#....",
        ".#rrr##rrr#.....",
        "#rrrrr##r#......",
        "#wwwww#.#.......",
        "#rrrrr#.........",
        ".#rrr#..........",
        "..###...........",
    },
    // 29: the gap between two button groups.
    BLANK,
    // 30 "Draw bones on/off": a bone.
    Picture{
        "................",
        "................",
        "................",
        "................",
        ".###........###.",
        "#GGG#......#GGG#",
        "#GGGG######GGGG#",
        ".#GGGGGGGGGGGG#.",
        "#GGGG######GGGG#",
        "#GGG#......#GGG#",
        ".###........###.",
        "................",
        "................",
        "................",
        "................",
        "................",
    },
    // 31 "Draw mesh on/off": a wire mesh.
    Picture{
        "................",
        ".#nnnnn#nnnnn#..",
        ".nn....nn....n..",
        ".n.n...n.n...n..",
        ".n..n..n..n..n..",
        ".n...n.n...n.n..",
        ".n....nn....nn..",
        ".#nnnnn#nnnnn#..",
        ".nn....nn....n..",
        ".n.n...n.n...n..",
        ".n..n..n..n..n..",
        ".n...n.n...n.n..",
        ".n....nn....nn..",
        ".#nnnnn#nnnnn#..",
        "................",
        "................",
    },
    // 32 "Toggle vertex display mode": the small and the large mark of a selected
    // vertex, an arrow between them.
    Picture{
        "................",
        "................",
        "................",
        "...........rrr..",
        "..........rrrrr.",
        ".rrr......rrrrr.",
        ".rrr......rrrrr.",
        ".rrr.......rrr..",
        "................",
        "................",
        "................",
        ".....#....#.....",
        "....#......#....",
        "...##########...",
        "....#......#....",
        ".....#....#.....",
    },
};

using Strip = std::array<uint8_t, STRIP_WIDTH * IMAGE>;

constexpr Strip drawStrip() {
  Strip strip{};
  for (int i = 0; i < IMAGE_COUNT; ++i) {
    pixelart::checkRows(PICTURES[i], IMAGE);
    for (int y = 0; y < IMAGE; ++y)
      for (int x = 0; x < IMAGE; ++x) {
        const int colour = pixelart::colourIndex(PICTURES[i][y][x]);
        strip[y * STRIP_WIDTH + i * IMAGE + x] = colour < 0 ? FACE : static_cast<uint8_t>(colour);
      }
  }
  return strip;
}

constexpr Strip STRIP = drawStrip();

constexpr platform::BitmapResource BITMAPS[] = {
    {104, STRIP_WIDTH, IMAGE, 16, platform::CURSOR_PALETTE_16, STRIP.data(), FACE},
};

}  // namespace

std::span<const platform::BitmapResource> bitmapImages() { return BITMAPS; }

}  // namespace skelvane
