// Scales below 1. Qt lays a window out smaller when QT_SCALE_FACTOR is below 1, but paints
// every widget at no less than one screen pixel per pixel of the layout: the menu, the
// panels and the board come out at full size, cut off to the top-left part of the window,
// and a click lands on another square than the one under the pointer. So the program keeps
// the factor at 1 at the least; factors of 1 and above are left as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvelix {

// The value QT_SCALE_FACTOR should have instead of `value`, or nothing to leave it: "1"
// for a number above 0 and below 1, read as Qt reads it (blanks around it and a leading
// "+" allowed). Anything Qt itself ignores (not a
// number, 0 or less) is left for Qt to ignore.
std::optional<std::string> scale_factor_instead(std::string_view value);

// Applies scale_factor_instead to the environment, before the application object is made.
void keep_scale_factor_at_least_one();

}  // namespace korvelix
