/* What each built-in element type is, in one table shared by the core, the
 * drivers and layout. Types are told by the shared type-name pointers of
 * element.h; any other pointer (a class name, null) has no traits: every
 * query then answers 0 or TYPE_LAYS_OUT_NOTHING. */
#ifndef ZAM_CORE_TYPE_TRAITS_H
#define ZAM_CORE_TYPE_TRAITS_H

/* Which children layout sizes, places and moves inside an element. */
enum TypeLaidOutChildren {
  TYPE_LAYS_OUT_NOTHING = 0,
  TYPE_LAYS_OUT_FIRST_CHILD, /* dialog, frame, radio: one child fills it */
  TYPE_LAYS_OUT_ALL_CHILDREN /* the boxes */
};

struct TypeTraits {
  const char *type_name;
  /* A native window of its own, created when mapped and destroyed with it. */
  bool owns_window;
  /* Layout only: mapped onto its dialog's window, drawn nowhere itself. */
  bool borrows_window;
  /* "EXPAND" defaults to "YES" rather than "NO". */
  bool expands_by_default;
  TypeLaidOutChildren laid_out_children;
};

/* The row of a type, null for anything that is not a built-in type. */
const TypeTraits *type_traits(const char *type_name);

int type_owns_window(const char *type_name);
int type_borrows_window(const char *type_name);
int type_expands_by_default(const char *type_name);
TypeLaidOutChildren type_laid_out_children(const char *type_name);

#endif
