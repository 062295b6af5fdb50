/* The toolkit's version, in one place: ZamVersion, ZamVersionNumber,
 * ZamVersionDate and the "VERSION" and "COPYRIGHT" globals all come from
 * here. Plain macros, so that C and C++ sources alike can use them. */
#ifndef ZAM_CORE_ZAM_VERSION_H
#define ZAM_CORE_ZAM_VERSION_H

#define ZAM_VERSION_MAJOR 2
#define ZAM_VERSION_MINOR 5
#define ZAM_VERSION_PATCH 1
#define ZAM_VERSION_DATE "2006/04/26"

#define ZAM_VERSION_STRINGIFY_(x) #x
#define ZAM_VERSION_STRINGIFY(x) ZAM_VERSION_STRINGIFY_(x)

/* "2.5.1": the three numbers above, as text. */
#define ZAM_VERSION_TEXT                   \
  ZAM_VERSION_STRINGIFY(ZAM_VERSION_MAJOR) \
  "." ZAM_VERSION_STRINGIFY(ZAM_VERSION_MINOR) "." ZAM_VERSION_STRINGIFY(ZAM_VERSION_PATCH)

/* 205001 for 2.5.1. */
#define ZAM_VERSION_NUMBER (ZAM_VERSION_MAJOR * 100000 + ZAM_VERSION_MINOR * 1000 + ZAM_VERSION_PATCH)

/* The "COPYRIGHT" global. */
#define ZAM_COPYRIGHT_TEXT "Zam toolkit " ZAM_VERSION_TEXT " - portable user-interface elements"

#endif /* ZAM_CORE_ZAM_VERSION_H */
