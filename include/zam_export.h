/*
 * zam_export.h - ZAM_API, the mark on every public function of Zam's
 * libraries. Plain C.
 *
 * A static build (the default) needs nothing: ZAM_API is empty. In a DLL
 * build (ZAM_BUILD_SHARED), the libraries are compiled with
 * ZAM_BUILDING_LIBRARY and export what they define, and programs get
 * ZAM_DLL from the installed package (Zam:: targets, pkg-config) and import
 * it.
 */
#ifndef ZAM_EXPORT_H
#define ZAM_EXPORT_H

#if defined(_WIN32) && defined(ZAM_DLL)
#if defined(ZAM_BUILDING_LIBRARY)
#define ZAM_API __declspec(dllexport)
#else
#define ZAM_API __declspec(dllimport)
#endif
#else
#define ZAM_API
#endif

#endif /* ZAM_EXPORT_H */
