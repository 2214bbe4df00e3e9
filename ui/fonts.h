// Stand-ins for the fonts the windows are laid out in: "MS Sans Serif" has no free clone of the
// same metrics, so the narrower Liberation Sans takes its place (Times New Roman and Courier New
// already resolve to Liberation Serif and Liberation Mono).
#pragma once

namespace fonts {

void installSubstitutes();

}  // namespace fonts
