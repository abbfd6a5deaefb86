#pragma once
// The bone selection: the selected flag of each bone's influence record,
// changed through a private copy that is stored back. Bones are the edited
// object's by index; an empty bone slot is skipped.

enum class BoneSelect { Toggle, Select, Deselect };

// Toggles, selects or deselects bone i; nothing without an edited object or
// that bone.
void setBoneSelection(int i, BoneSelect how);
// Bone i gets value (0 or 1), every other bone 1 - value; then redraws.
void selectOnly(int i, int value);

// Each ends with a redraw; nothing happens for an object without bones.
void selectAllBones();
void deselectAllBones();
// A bone without a record is given a selected default one.
void invertBones();
