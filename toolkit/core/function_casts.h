/* Class methods and callbacks are stored as generic function pointers,
 * while each one has its own signature; the caller that fetches one casts it
 * back to that signature. These two casts are the only way in. */
#ifndef ZAM_CORE_FUNCTION_CASTS_H
#define ZAM_CORE_FUNCTION_CASTS_H

#include "zam.h"

template <typename F>
ZamMethod as_method(F function) {
  return reinterpret_cast<ZamMethod>(function);
}

/* Through a plain function pointer first, so that any function type casts
 * without a warning about incompatible function types. */
template <typename F>
ZamCallback as_callback(F function) {
  return reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(function));
}

#endif /* ZAM_CORE_FUNCTION_CASTS_H */
