/* Opening and closing the extra-controls library. The value slider, the
 * absolute-position box and the split box are working classes; the
 * library's other classes are registered by name only,
 * so that interfaces naming them can be created: each such element is an
 * empty canvas that draws nothing and answers no event of its own (see the
 * README). */
#include "containers.h"
#include "slider.h"
#include "spin.h"
#include "zam_controls.h"

namespace {

bool library_open = false;

/* Creation of a container class that has no behaviour yet: the children it
 * is given are kept inside the empty canvas (unmapped, never shown) so that
 * they are destroyed with it instead of being lost. */
ZamElement *container_placeholder_create(ZamClass *, void **parameters) {
  ZamElement *canvas = ZamCanvas("");
  if (!canvas || !parameters) return canvas;
  for (void **child = parameters; *child; ++child) ZamAppend(canvas, static_cast<ZamElement *>(*child));
  return canvas;
}

void register_placeholder(const char *name, const char *format) {
  ZamClass *element_class = ZamNewClass(name, format);
  if (element_class && format && format[0] == 'C')
    ZamSetClassMethod(element_class, "CREATE", ZAM_METHOD(&container_placeholder_create));
}

}  // namespace

int ZamControlsOpen(void) {
  if (library_open) return -1;
  library_open = true;
  val_register();
  register_placeholder("dial", "s");
  register_placeholder("gauge", nullptr);
  register_placeholder("tabs", "C");
  register_placeholder("colorbrowser", nullptr);
  register_placeholder("matrix", "n");
  register_placeholder("tree", nullptr);
  register_placeholder("colorbar", nullptr);
  sbox_open();
  spin_open();
  cbox_open();
  register_placeholder("cells", nullptr);
  return 0;
}

void ZamControlsClose(void) {
  if (!library_open) return;
  /* The classes themselves belong to the toolkit's class table and go with
   * ZamClose; the named pictures and the timer are the library's own. */
  library_open = false;
  spin_close();
}

ZamElement *ZamVal(const char *type) { return ZamCreate("val", type, nullptr); }
