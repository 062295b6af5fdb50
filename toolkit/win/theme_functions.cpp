/* The visual-styles functions, looked up at run time so that the toolkit
 * also runs where "uxtheme.dll" is missing. */
#include "win_attributes.h"

namespace {

ThemeFunctions theme;

template <typename Function>
Function look_up(HMODULE library, const char *name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)(void)>(GetProcAddress(library, name)));
}

}  // namespace

const ThemeFunctions &theme_functions(void) {
  if (theme.looked_up || !visual_styles_flag) return theme;
  theme.looked_up = true;
  HMODULE library = LoadLibraryA("uxtheme.dll");
  if (!library) return theme;
  theme.open = look_up<OpenThemeDataFn>(library, "OpenThemeData");
  theme.close = look_up<CloseThemeDataFn>(library, "CloseThemeData");
  theme.margins = look_up<GetThemeMarginsFn>(library, "GetThemeMargins");
  theme.draw_background = look_up<DrawThemeBackgroundFn>(library, "DrawThemeBackground");
  return theme;
}
