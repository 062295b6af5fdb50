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
int ZamOpen(void);
/* Closes the toolkit (does nothing unless it is open). Elements are not
 * destroyed. */
void ZamClose(void);

/* The message loop: runs until a close request, or until no dialog is
 * visible unless "LOCKLOOP" is "YES". */
int ZamMainLoop(void);
int ZamLoopStep(void);
int ZamFlush(void);

/* ---- Element tree ---------------------------------------------------------- */

ZamElement *ZamAppend(ZamElement *parent, ZamElement *child);
void ZamDestroy(ZamElement *element);
ZamElement *ZamGetParent(ZamElement *element);
ZamElement *ZamNextSibling(ZamElement *element);
ZamElement *ZamNextChild(ZamElement *parent, ZamElement *child);
ZamElement *ZamDialogOf(ZamElement *element);

/* Field access (for registered classes, layout and the driver). */
int ZamGetX(ZamElement *element);
void ZamSetX(ZamElement *element, int x);
int ZamGetY(ZamElement *element);
void ZamSetY(ZamElement *element, int y);
int ZamGetNaturalWidth(ZamElement *element);
void ZamSetNaturalWidth(ZamElement *element, int width);
int ZamGetNaturalHeight(ZamElement *element);
void ZamSetNaturalHeight(ZamElement *element, int height);
int ZamGetCurrentWidth(ZamElement *element);
void ZamSetCurrentWidth(ZamElement *element, int width);
int ZamGetCurrentHeight(ZamElement *element);
void ZamSetCurrentHeight(ZamElement *element, int height);
void *ZamGetNativeHandle(ZamElement *element);
void ZamSetNativeHandle(ZamElement *element, void *handle);
void *ZamGetData(ZamElement *element);
/* The class name for an element of a registered class, else its type name. */
const char *ZamGetClassName(ZamElement *element);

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
int ZamSetElementRecord(ZamElement *element, const void *key, void *record, ZamRecordDestructor destroy);
/* The record kept under key, or null (none, or null arguments). */
void *ZamGetElementRecord(ZamElement *element, const void *key);
/* Takes the record out of the element without running its destructor and
 * returns it (null when there was none): the caller owns it again. */
void *ZamTakeElementRecord(ZamElement *element, const void *key);

/* Every element gets a serial number when it is created: never 0, never
 * given to another element in the same process, so it names an element
 * safely after the element is gone (an address may be reused by a newer
 * element). Timers and deferred work keep the serial and look it up.
 * ZamElementSerial returns 0 for a null element. */
unsigned long long ZamElementSerial(ZamElement *element);
/* The element with this serial number while it is alive, else null. An
 * element stops being alive as soon as its destruction begins (before its
 * class's "DESTROY" method runs). */
ZamElement *ZamElementFromSerial(unsigned long long serial);
/* 1 when element is the address of a live element, else 0. Safe to ask with
 * the address of a destroyed element (the address is only compared), but an
 * address can be reused by a newer element: to hold on to one particular
 * element, keep its serial. */
int ZamIsElementAlive(ZamElement *element);

/* ---- Element classes ------------------------------------------------------- */

/* Registers a class; null for a null or already registered name. The format
 * is kept by pointer. Class names are at most 79 characters long. */
ZamClass *ZamNewClass(const char *name, const char *format);
/* Stores a method in the slot named exactly method_name; 0 on success,
 * 1 for null arguments or an unknown method name. */
int ZamSetClassMethod(ZamClass *element_class, const char *method_name, ZamMethod function);
ZamMethod ZamGetClassMethod(ZamClass *element_class, const char *method_name);
ZamClass *ZamFindClass(const char *name);
void ZamFreeClass(ZamClass *element_class);

/* ---- Attributes ------------------------------------------------------------ */

/* Value kept by pointer (string constants); a null value removes it. Returns
 * the result of the element's SETATTR method. */
int ZamSetAttribute(ZamElement *element, const char *name, const char *value);
/* Same, but the element keeps its own copy of the value. */
int ZamStoreAttribute(ZamElement *element, const char *name, const char *value);
/* printf-style; a text longer than 32767 bytes is cut. */
int ZamSetAttributeFormat(ZamElement *element, const char *name, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
/* Applies a list such as TITLE=Open, SIZE=200x80; returns element. */
ZamElement *ZamSetAttributes(ZamElement *element, const char *list);
/* Stores the handle name of other (registering an automatic name first if
 * other has none). */
int ZamSetAttributeHandle(ZamElement *element, const char *name, ZamElement *other);

/* The value as the element sees it: class/driver, own and inherited
 * environment, class/driver default. */
char *ZamGetAttribute(ZamElement *element, const char *name);
int ZamGetInt(ZamElement *element, const char *name);
float ZamGetFloat(ZamElement *element, const char *name);
int ZamGetBoolean(ZamElement *element, const char *name);
int ZamGetSecondInt(ZamElement *element, const char *name);
void ZamGetRGB(ZamElement *element, const char *name, unsigned char *red, unsigned char *green, unsigned char *blue);
ZamElement *ZamGetAttributeHandle(ZamElement *element, const char *name);
/* NAME="value",... of the element's own attributes (one shared buffer). */
char *ZamListAttributes(ZamElement *element);

/* Global attributes. */
int ZamSetGlobal(const char *name, const char *value);
int ZamStoreGlobal(const char *name, const char *value);
char *ZamGetGlobal(const char *name);

/* Language of the predefined dialogs ("ENGLISH" or "PORTUGUESE"), kept by
 * pointer. */
void ZamSetLanguage(const char *language);
char *ZamGetLanguage(void);

char *ZamVersion(void);     /* "2.5.1" */
char *ZamVersionDate(void); /* "2006/04/26" */
int ZamVersionNumber(void); /* 205001 */

/* ---- Handle names and callbacks ------------------------------------------ */

/* Registers element under name (null element: removes the name); returns the
 * element the name referred to before. */
ZamElement *ZamSetHandle(const char *name, ZamElement *element);
ZamElement *ZamGetHandle(const char *name);
char *ZamGetName(ZamElement *element);
int ZamGetAllNames(char **names, int count);
int ZamGetAllDialogs(char **names, int count);

/* Callback table. "IDLE_ACTION" also becomes the message loop's idle
 * function (called with no arguments); "DEFAULT_ACTION" is the fallback of
 * ZamGetFunction. */
ZamCallback ZamSetFunction(const char *name, ZamCallback function);
ZamCallback ZamGetFunction(const char *name);
char *ZamGetCallbackName(void);

/* Callbacks stored directly on an element. */
ZamCallback ZamSetCallback(ZamElement *element, const char *name, ZamCallback function);
/* Pairs of name and function, ended by a null name; returns element. */
ZamElement *ZamSetCallbacks(ZamElement *element, const char *name, ZamCallback function, ...);

/* ---- Constructors ---------------------------------------------------------- */

ZamElement *ZamButton(const char *title, const char *action);
ZamElement *ZamCanvas(const char *action);
ZamElement *ZamDialog(ZamElement *child);
ZamElement *ZamFill(void);
ZamElement *ZamFrame(ZamElement *child);
ZamElement *ZamHbox(ZamElement *child, ...); /* children, ended by null */
ZamElement *ZamHboxFromArray(ZamElement **children);
ZamElement *ZamVbox(ZamElement *child, ...);
ZamElement *ZamVboxFromArray(ZamElement **children);
ZamElement *ZamZbox(ZamElement *child, ...);
ZamElement *ZamZboxFromArray(ZamElement **children);
ZamElement *ZamRadio(ZamElement *child);
ZamElement *ZamItem(const char *title, const char *action);
ZamElement *ZamSubmenu(const char *title, ZamElement *menu);
ZamElement *ZamMenu(ZamElement *item, ...);
ZamElement *ZamMenuFromArray(ZamElement **items);
ZamElement *ZamSeparator(void);
ZamElement *ZamLabel(const char *title);
ZamElement *ZamList(const char *action);
ZamElement *ZamText(const char *action);
ZamElement *ZamMultiLine(const char *action);
ZamElement *ZamToggle(const char *title, const char *action);
ZamElement *ZamUser(void);
ZamElement *ZamColor(unsigned int red, unsigned int green, unsigned int blue);
/* width x height colour-index bytes, row after row; the pixels are copied. */
ZamElement *ZamImage(unsigned int width, unsigned int height, const unsigned char *pixels);
/* The key table is kept by pointer. */
ZamElement *ZamKeyAction(void *key_table);
/* A stopped timer element ("TIME", "RUN", "ACTION_CB"). */
ZamElement *ZamTimer(void);

/* Creation by class name (case-insensitive for the built-in types). The
 * array (null-terminated, may be null) holds child elements for built-in
 * containers and creation parameters for registered classes. */
ZamElement *ZamCreateFromArray(const char *name, void **parameters);
/* Arguments up to a null. */
ZamElement *ZamCreate(const char *name, ...);
ZamElement *ZamCreateNoArgs(const char *name);

/* ---- Description language ------------------------------------------------- */

/* Loads an interface description file; returns null on success, else an
 * error message (valid until the next load). */
char *ZamLoad(const char *file_name);

#ifdef __cplusplus
}
#endif

#endif /* ZAM_H */
