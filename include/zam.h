/*
 * zam.h - public interface of the Zam toolkit core.
 *
 * Elements, element classes, attributes, handle names and callbacks,
 * constructors, start-up and shutdown, and the description-language loader.
 * Plain C: usable from C and C++.
 *
 * Conventions: every call accepts null arguments and then does nothing,
 * returning null, 0 or -1. Strings returned by getters belong to the toolkit
 * and stay valid until the next call of the same kind.
 */
#ifndef ZAM_H
#define ZAM_H

#include "zam_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Callback return codes ------------------------------------------- */

#define ZAM_IGNORE (-1)   /* do not do what the event would do            */
#define ZAM_DEFAULT (-2)  /* go on normally (also: no callback)            */
#define ZAM_CLOSE (-3)    /* end the innermost running message loop        */
#define ZAM_CONTINUE (-4) /* key callbacks: pass the key to the parent     */

/* Position codes for showing dialogs. */
#define ZAM_CENTER (-1)
#define ZAM_LEFT (-2)
#define ZAM_TOP (-2)
#define ZAM_RIGHT (-3)
#define ZAM_BOTTOM (-3)
#define ZAM_CURRENT (-4)
#define ZAM_MOUSEPOS (-5)

/* ---- Types --------------------------------------------------------------- */

/* One node of the user-interface tree. */
typedef struct ZamElement ZamElement;

/* A registered element class (a name, a creation format, twelve methods). */
typedef struct ZamClass ZamClass;

/* A callback: receives the element of the event first. Callbacks with more
 * arguments are stored through this type and called with their real type. */
typedef int (*ZamCallback)(ZamElement *element);

/* Generic method pointer, as stored in and returned from a class slot. Cast
 * to and from the typed method pointers below. */
typedef void (*ZamMethod)(void);

/* A method or a callback of its own signature as the generic type that a
 * class slot or a callback entry stores; whoever fetches it casts it back to
 * that signature before calling. The cast goes through a plain function
 * pointer, so C++ compilers accept any function type without a warning
 * about incompatible function types. Usable from C and C++. */
#define ZAM_METHOD(function) ((ZamMethod)(void (*)(void))(function))
#define ZAM_CALLBACK(function) ((ZamCallback)(void (*)(void))(function))

/* The twelve class methods, in slot order, with their method names. */
typedef int (*ZamSetNaturalSizeMethod)(ZamElement *element);                               /* "SETNATURALSIZE" */
typedef int (*ZamSetCurrentSizeMethod)(ZamElement *element, int width, int height);        /* "SETCURRENTSIZE" */
typedef int (*ZamGetSizeMethod)(ZamElement *element, int *width, int *height);             /* "GETSIZE" */
typedef int (*ZamSetPositionMethod)(ZamElement *element, int x, int y);                    /* "SETPOSITION" */
typedef ZamElement *(*ZamCreateMethod)(ZamClass *element_class, void **parameters);        /* "CREATE" */
typedef void (*ZamDestroyMethod)(ZamElement *element);                                     /* "DESTROY" */
typedef int (*ZamMapMethod)(ZamElement *element, ZamElement *dialog);                      /* "MAP" */
typedef void (*ZamUnmapMethod)(ZamElement *element);                                       /* "UNMAP" */
typedef int (*ZamSetAttrMethod)(ZamElement *element, const char *name, const char *value); /* "SETATTR" */
typedef char *(*ZamGetAttrMethod)(ZamElement *element, const char *name);                  /* "GETATTR" */
typedef char *(*ZamGetDefaultAttrMethod)(ZamElement *element, const char *name);           /* "GETDEFAULTATTR" */
typedef int (*ZamPopupMethod)(ZamElement *element, int x, int y);                          /* "POPUP" */

/* ---- Start-up and shutdown ---------------------------------------------- */

/* Opens the toolkit: core tables, driver start-up, global attributes.
 * Returns 0, or -1 when the toolkit is already open. */
ZAM_API int ZamOpen(void);
/* Closes the toolkit (does nothing unless it is open). Elements are not
 * destroyed. */
ZAM_API void ZamClose(void);

/* The message loop: runs until a close request, or until no dialog is
 * visible unless "LOCKLOOP" is "YES". */
ZAM_API int ZamMainLoop(void);
ZAM_API int ZamLoopStep(void);
ZAM_API int ZamFlush(void);

/* ---- Element tree ---------------------------------------------------------- */

ZAM_API ZamElement *ZamAppend(ZamElement *parent, ZamElement *child);
ZAM_API void ZamDestroy(ZamElement *element);
ZAM_API ZamElement *ZamGetParent(ZamElement *element);
ZAM_API ZamElement *ZamNextSibling(ZamElement *element);
ZAM_API ZamElement *ZamNextChild(ZamElement *parent, ZamElement *child);
ZAM_API ZamElement *ZamDialogOf(ZamElement *element);

/* Field access (for registered classes, layout and the driver). */
ZAM_API int ZamGetX(ZamElement *element);
ZAM_API void ZamSetX(ZamElement *element, int x);
ZAM_API int ZamGetY(ZamElement *element);
ZAM_API void ZamSetY(ZamElement *element, int y);
ZAM_API int ZamGetNaturalWidth(ZamElement *element);
ZAM_API void ZamSetNaturalWidth(ZamElement *element, int width);
ZAM_API int ZamGetNaturalHeight(ZamElement *element);
ZAM_API void ZamSetNaturalHeight(ZamElement *element, int height);
ZAM_API int ZamGetCurrentWidth(ZamElement *element);
ZAM_API void ZamSetCurrentWidth(ZamElement *element, int width);
ZAM_API int ZamGetCurrentHeight(ZamElement *element);
ZAM_API void ZamSetCurrentHeight(ZamElement *element, int height);
ZAM_API void *ZamGetNativeHandle(ZamElement *element);
ZAM_API void ZamSetNativeHandle(ZamElement *element, void *handle);
ZAM_API void *ZamGetData(ZamElement *element);
/* The class name for an element of a registered class, else its type name. */
ZAM_API const char *ZamGetClassName(ZamElement *element);

/* ---- Extension records and element liveness -------------------------------- */

/* An extension (a registered class, a drawing library, a program) keeps its
 * own record on an element under a key of its own: the address of any object
 * it owns, typically a static variable. Keys are compared by address only, so
 * two extensions never meet. A record is never an attribute: listing,
 * inheriting or copying attributes never sees it.
 *
 * Called by the toolkit with the element and the record when the record
 * leaves the element: when it is replaced or removed by ZamSetElementRecord,
 * or when the element is destroyed. The destructor may read the element's
 * attributes, native handle and other records; it must not destroy the
 * element. */
typedef void (*ZamRecordDestructor)(ZamElement *element, void *record);

/* Keeps record under key on element, with the destructor to run when it
 * leaves (null: nothing is run). A record already kept under the key is
 * replaced and its own destructor runs first, unless it is the same record,
 * whose destructor is then only updated. A null record removes the entry
 * (running its destructor). Returns 0; -1 for a null element or key, for
 * an element whose destruction has begun (removal stays allowed there), or
 * when memory runs out (then nothing changed).
 *
 * On ZamDestroy the order is: the class's "DESTROY" method runs, then the
 * children are destroyed, then the element's records' destructors run, the
 * last kept first, then the element's native window goes (records kept
 * without a destructor can still be read until then), and its records,
 * attributes and names are freed. */
ZAM_API int ZamSetElementRecord(ZamElement *element, const void *key, void *record, ZamRecordDestructor destroy);
/* The record kept under key, or null (none, or null arguments). */
ZAM_API void *ZamGetElementRecord(ZamElement *element, const void *key);
/* Takes the record out of the element without running its destructor and
 * returns it (null when there was none): the caller owns it again. */
ZAM_API void *ZamTakeElementRecord(ZamElement *element, const void *key);

/* Every element gets a serial number when it is created: never 0, never
 * given to another element in the same process, so it names an element
 * safely after the element is gone (an address may be reused by a newer
 * element). Timers and deferred work keep the serial and look it up.
 * ZamElementSerial returns 0 for a null element. */
ZAM_API unsigned long long ZamElementSerial(ZamElement *element);
/* The element with this serial number while it is alive, else null. An
 * element stops being alive as soon as its destruction begins (before its
 * class's "DESTROY" method runs). */
ZAM_API ZamElement *ZamElementFromSerial(unsigned long long serial);
/* 1 when element is the address of a live element, else 0. Safe to ask with
 * the address of a destroyed element (the address is only compared), but an
 * address can be reused by a newer element: to hold on to one particular
 * element, keep its serial. */
ZAM_API int ZamIsElementAlive(ZamElement *element);

/* ---- Element classes ------------------------------------------------------- */

/* Registers a class; null for a null or already registered name. The format
 * is kept by pointer. Class names are at most 79 characters long. */
ZAM_API ZamClass *ZamNewClass(const char *name, const char *format);
/* Stores a method in the slot named exactly method_name; 0 on success,
 * 1 for null arguments or an unknown method name. */
ZAM_API int ZamSetClassMethod(ZamClass *element_class, const char *method_name, ZamMethod function);
ZAM_API ZamMethod ZamGetClassMethod(ZamClass *element_class, const char *method_name);
ZAM_API ZamClass *ZamFindClass(const char *name);
ZAM_API void ZamFreeClass(ZamClass *element_class);

/* ---- Attributes ------------------------------------------------------------ */

/* Value kept by pointer (string constants); a null value removes it. Returns
 * the result of the element's SETATTR method. */
ZAM_API int ZamSetAttribute(ZamElement *element, const char *name, const char *value);
/* Same, but the element keeps its own copy of the value. */
ZAM_API int ZamStoreAttribute(ZamElement *element, const char *name, const char *value);
/* printf-style; a text longer than 32767 bytes is cut. */
ZAM_API int ZamSetAttributeFormat(ZamElement *element, const char *name, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
/* Applies a list such as TITLE=Open, SIZE=200x80; returns element. */
ZAM_API ZamElement *ZamSetAttributes(ZamElement *element, const char *list);
/* Stores the handle name of other (registering an automatic name first if
 * other has none). */
ZAM_API int ZamSetAttributeHandle(ZamElement *element, const char *name, ZamElement *other);

/* The value as the element sees it: class/driver, own and inherited
 * environment, class/driver default. */
ZAM_API char *ZamGetAttribute(ZamElement *element, const char *name);
ZAM_API int ZamGetInt(ZamElement *element, const char *name);
ZAM_API float ZamGetFloat(ZamElement *element, const char *name);
ZAM_API int ZamGetBoolean(ZamElement *element, const char *name);
ZAM_API int ZamGetSecondInt(ZamElement *element, const char *name);
ZAM_API void ZamGetRGB(ZamElement *element, const char *name, unsigned char *red, unsigned char *green, unsigned char *blue);
ZAM_API ZamElement *ZamGetAttributeHandle(ZamElement *element, const char *name);
/* NAME="value",... of the element's own attributes (one shared buffer). */
ZAM_API char *ZamListAttributes(ZamElement *element);

/* ---- Layout for container classes ------------------------------------------- */

/* A container class's SETNATURALSIZE, SETCURRENTSIZE and SETPOSITION methods
 * hand the three layout passes down to the children they hold with these;
 * elements with a class get their class's method, those without the
 * built-in pass. */

/* Pass 1: expand bits ("EXPAND") and natural size of the element and of its
 * subtree. Returns the expand bits (0 for null). */
ZAM_API int ZamComputeNaturalSize(ZamElement *element);
/* Pass 2: the element's current size from the offered width and height,
 * handed down to its children. Returns 0 (nothing for null). */
ZAM_API int ZamComputeCurrentSize(ZamElement *element, int width, int height);
/* Pass 3: stores x and y (pixels, relative to the dialog's client area) in
 * the element and places its children. Returns 0 (nothing for null). */
ZAM_API int ZamPlace(ZamElement *element, int x, int y);
/* The size the element's own size attributes ask for, as the built-in
 * GETSIZE reads it: "RASTERSIZE" in pixels, else "SIZE" in character units
 * (a quarter of the average character width, an eighth of the character
 * height); either half may be omitted or be "FULL", "HALF", "THIRD",
 * "QUARTER" or "EIGHTH" of the screen less the decoration. width and height
 * are set to 0 first (null ones are skipped). Returns bit 1 when the width
 * was given, bit 2 when the height was; 0 for a null element. */
ZAM_API int ZamReadSizeAttributes(ZamElement *element, int *width, int *height);

/* Lays out again the whole dialog holding the element (natural sizes, current
 * sizes, positions) and moves and sizes its native windows to match: for a
 * class whose own attribute or drag changes the sizes inside it. Returns 0,
 * also when the element is null or in no dialog (then nothing is done). */
ZAM_API int ZamRelayout(ZamElement *element);
/* Moves and sizes every native window in the element's subtree (its own, if
 * it has one) to the current sizes and positions already computed, without
 * computing any: for a container class that places its children itself. A
 * dialog's window gets its current size plus its decoration and is
 * repainted. Nothing for null. */
ZAM_API void ZamApplyGeometry(ZamElement *element);

/* ---- Attributes inside a class's own methods -------------------------------- */

/* A class's methods (CREATE, MAP, SETATTR, GETATTR, ...) keep and read values
 * in the element's own attributes without going through the class or the
 * driver again: these calls never run a method and never touch a native
 * window, so a SETATTR or GETATTR method may call them for the very name it
 * handles. Function-valued entries (callbacks) are never read as text. */

/* Keeps value as the element's own attribute, by pointer (string constants);
 * a null value removes it. 1 when stored or removed; 0 for a null element or
 * name, when memory runs out, or when there was nothing to remove. */
ZAM_API int ZamSetOwnAttribute(ZamElement *element, const char *name, const char *value);
/* Same, but the element keeps its own copy of the value. */
ZAM_API int ZamStoreOwnAttribute(ZamElement *element, const char *name, const char *value);
/* The element's own text value, not inherited; null when absent, for a
 * callback entry or null arguments. */
ZAM_API char *ZamGetOwnAttribute(ZamElement *element, const char *name);
/* The own value, else for an inheritable name the nearest ancestor's; null
 * when absent. Never the class's or the driver's value or default. */
ZAM_API char *ZamGetInheritedAttribute(ZamElement *element, const char *name);

/* Reads a colour written "r g b" (three decimal numbers, each kept modulo
 * 256) or the handle name of a ZamColor element into red, green and blue
 * (null ones are skipped). 1 when value is a colour; 0 otherwise (null
 * value included), and then nothing is written. */
ZAM_API int ZamParseRGB(const char *value, unsigned char *red, unsigned char *green, unsigned char *blue);

/* Global attributes. */
ZAM_API int ZamSetGlobal(const char *name, const char *value);
ZAM_API int ZamStoreGlobal(const char *name, const char *value);
ZAM_API char *ZamGetGlobal(const char *name);

/* Language of the predefined dialogs ("ENGLISH" or "PORTUGUESE"), kept by
 * pointer. */
ZAM_API void ZamSetLanguage(const char *language);
ZAM_API char *ZamGetLanguage(void);

ZAM_API char *ZamVersion(void);     /* "2.5.1" */
ZAM_API char *ZamVersionDate(void); /* "2006/04/26" */
ZAM_API int ZamVersionNumber(void); /* 205001 */

/* ---- Handle names and callbacks ------------------------------------------ */

/* Registers element under name (null element: removes the name); returns the
 * element the name referred to before. */
ZAM_API ZamElement *ZamSetHandle(const char *name, ZamElement *element);
ZAM_API ZamElement *ZamGetHandle(const char *name);
ZAM_API char *ZamGetName(ZamElement *element);
ZAM_API int ZamGetAllNames(char **names, int count);
ZAM_API int ZamGetAllDialogs(char **names, int count);

/* Callback table. "IDLE_ACTION" also becomes the message loop's idle
 * function (called with no arguments); "DEFAULT_ACTION" is the fallback of
 * ZamGetFunction. */
ZAM_API ZamCallback ZamSetFunction(const char *name, ZamCallback function);
ZAM_API ZamCallback ZamGetFunction(const char *name);
ZAM_API char *ZamGetCallbackName(void);

/* Callbacks stored directly on an element. */
ZAM_API ZamCallback ZamSetCallback(ZamElement *element, const char *name, ZamCallback function);
/* Pairs of name and function, ended by a null name; returns element. */
ZAM_API ZamElement *ZamSetCallbacks(ZamElement *element, const char *name, ZamCallback function, ...);
/* The callback the element's own entry holds, as a class raising its own
 * events finds it: a function stored with ZamSetCallback, or the function
 * registered with ZamSetFunction under the name its text holds (with the
 * "DEFAULT_ACTION" fallback of ZamGetFunction). Not inherited. Null when
 * there is none or for null arguments. */
ZAM_API ZamCallback ZamGetCallback(ZamElement *element, const char *name);

/* ---- Constructors ---------------------------------------------------------- */

ZAM_API ZamElement *ZamButton(const char *title, const char *action);
ZAM_API ZamElement *ZamCanvas(const char *action);
ZAM_API ZamElement *ZamDialog(ZamElement *child);
ZAM_API ZamElement *ZamFill(void);
ZAM_API ZamElement *ZamFrame(ZamElement *child);
ZAM_API ZamElement *ZamHbox(ZamElement *child, ...); /* children, ended by null */
ZAM_API ZamElement *ZamHboxFromArray(ZamElement **children);
ZAM_API ZamElement *ZamVbox(ZamElement *child, ...);
ZAM_API ZamElement *ZamVboxFromArray(ZamElement **children);
ZAM_API ZamElement *ZamZbox(ZamElement *child, ...);
ZAM_API ZamElement *ZamZboxFromArray(ZamElement **children);
ZAM_API ZamElement *ZamRadio(ZamElement *child);
ZAM_API ZamElement *ZamItem(const char *title, const char *action);
ZAM_API ZamElement *ZamSubmenu(const char *title, ZamElement *menu);
ZAM_API ZamElement *ZamMenu(ZamElement *item, ...);
ZAM_API ZamElement *ZamMenuFromArray(ZamElement **items);
ZAM_API ZamElement *ZamSeparator(void);
ZAM_API ZamElement *ZamLabel(const char *title);
ZAM_API ZamElement *ZamList(const char *action);
ZAM_API ZamElement *ZamText(const char *action);
ZAM_API ZamElement *ZamMultiLine(const char *action);
ZAM_API ZamElement *ZamToggle(const char *title, const char *action);
ZAM_API ZamElement *ZamUser(void);
ZAM_API ZamElement *ZamColor(unsigned int red, unsigned int green, unsigned int blue);
/* width x height colour-index bytes, row after row; the pixels are copied. */
ZAM_API ZamElement *ZamImage(unsigned int width, unsigned int height, const unsigned char *pixels);
/* The key table is kept by pointer. */
ZAM_API ZamElement *ZamKeyAction(void *key_table);
/* A stopped timer element ("TIME", "RUN", "ACTION_CB"). */
ZAM_API ZamElement *ZamTimer(void);

/* Creation by class name (case-insensitive for the built-in types). The
 * array (null-terminated, may be null) holds child elements for built-in
 * containers and creation parameters for registered classes. */
ZAM_API ZamElement *ZamCreateFromArray(const char *name, void **parameters);
/* Arguments up to a null. */
ZAM_API ZamElement *ZamCreate(const char *name, ...);
ZAM_API ZamElement *ZamCreateNoArgs(const char *name);

/* ---- Description language ------------------------------------------------- */

/* Loads an interface description file; returns null on success, else an
 * error message (valid until the next load). */
ZAM_API char *ZamLoad(const char *file_name);

#ifdef __cplusplus
}
#endif

#endif /* ZAM_H */
