#pragma once
// The scene list's state icons, drawn once at first use: an eye, open for a
// shown node and shut for a hidden one, and a snowflake, bright for a frozen
// node and faint for one that is not.
#include <QIcon>

namespace studio {

const QIcon& hiddenIcon(bool hidden);
const QIcon& frozenIcon(bool frozen);

}  // namespace studio
