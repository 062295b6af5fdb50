/* The recording drivers: each call becomes one line of the log. */
#include "recording_driver.h"

#include <cstdio>

namespace {

// Every recorded call in both drivers appends one line here; driver_log hands out a reference, so
// tests can read or clear it directly.
std::vector<std::string> log_lines;
// Holds the colours pointer from the last map call as given, not a copy, so it is only meaningful
// while the caller's array still exists.
const long *colour_map = nullptr;

struct TestDriverCanvas {
  // Points at the test's surface, which supplies the name and the refuse flags read later.
  TestSurface *surface;
};

struct TestImage {
  int width, height;
};

template <typename... Args>
void note(const char *format, Args... args) {
  // snprintf truncates a longer line to 255 characters plus the terminator, so a log line is never
  // longer than that.
  char line[256];
  std::snprintf(line, sizeof line, format, args...);
  log_lines.push_back(line);
}

// Each Id gets its own current canvas and context, so 'A' and 'B' act as two independent drivers
// whose log lines start with their letter.
template <char Id>
struct Driver {
  static TestDriverCanvas *current;

  // With no active canvas the name is "-", so a clear after deactivate logs as "A clear -".
  static const char *name(void) { return current ? current->surface->name : "-"; }
  static void clear(void) { note("%c clear %s", Id, name()); }
  // Colours print as six hex digits, so 0xff0000 logs as "ff0000".
  static void pixel(int x, int y, long colour) { note("%c pixel %d %d %06lx", Id, x, y, colour); }
  static void line(int x1, int y1, int x2, int y2) { note("%c line %d %d %d %d", Id, x1, y1, x2, y2); }
  static void rect(int xmin, int xmax, int ymin, int ymax) { note("%c rect %d %d %d %d", Id, xmin, xmax, ymin, ymax); }
  static void box(int xmin, int xmax, int ymin, int ymax) { note("%c box %d %d %d %d", Id, xmin, xmax, ymin, ymax); }
  static void map(int iw, int ih, const unsigned char *, const long *colours, int x, int y, int w, int h, int xmin,
                  int xmax, int ymin, int ymax) {
    colour_map = colours;
    note("%c map %dx%d at %d %d size %dx%d part %d %d %d %d", Id, iw, ih, x, y, w, h, xmin, xmax, ymin, ymax);
  }
  static void *create_image(int w, int h) {
    note("%c create_image %dx%d", Id, w, h);
    // The image lives until kill_image deletes it.
    return new TestImage{w, h};
  }
  static void get_image(void *image, int x, int y) {
    note("%c get_image %dx%d %d %d on %s", Id, static_cast<TestImage *>(image)->width,
         static_cast<TestImage *>(image)->height, x, y, name());
  }
  static void put_image_rect(void *image, int x, int y, int xmin, int xmax, int ymin, int ymax) {
    note("%c put_image %dx%d %d %d part %d %d %d %d on %s", Id, static_cast<TestImage *>(image)->width,
         static_cast<TestImage *>(image)->height, x, y, xmin, xmax, ymin, ymax, name());
  }
  static void kill_image(void *image) {
    note("%c kill_image", Id);
    delete static_cast<TestImage *>(image);
  }
  static long foreground(long colour) {
    note("%c foreground %06lx", Id, colour);
    return colour;
  }
  static long background(long colour) {
    note("%c background %06lx", Id, colour);
    return colour;
  }
  // Name is the address of one of init_table's static strings, giving one instantiation per
  // attribute; the value is logged and returned unchanged.
  template <const char *Name>
  static int setter(int value) {
    note("%c %s %d", Id, Name, value);
    return value;
  }
  static int font(int face, int style, int size) {
    note("%c font %d %d %d", Id, face, style, size);
    return size;
  }
  static double orientation(double degrees) {
    note("%c text_orientation %g", Id, degrees);
    return degrees;
  }
  static void clip_area(int xmin, int xmax, int ymin, int ymax) {
    note("%c clip_area %d %d %d %d", Id, xmin, xmax, ymin, ymax);
  }
  // current is set before the refusal check, so a refused activation still logs the surface name,
  // returns -1 and leaves current pointing at it.
  static int activate(void *driver_canvas) {
    current = static_cast<TestDriverCanvas *>(driver_canvas);
    note("%c activate %s", Id, name());
    return current->surface->refuse_activation ? -1 : 0;
  }
  static void deactivate(void) {
    note("%c deactivate %s", Id, name());
    current = nullptr;
  }
  static int update(void) {
    note("%c update %s", Id, name());
    return 0;
  }
  static void kill_canvas(void *driver_canvas) {
    TestDriverCanvas *canvas = static_cast<TestDriverCanvas *>(driver_canvas);
    note("%c kill_canvas %s", Id, canvas->surface->name);
    // Clearing current keeps name() from reading a deleted canvas after the active one is killed.
    if (current == canvas) current = nullptr;
    delete canvas;
  }

  static void create_canvas(QvCanvasRecord *canvas, void *data) {
    TestSurface *surface = static_cast<TestSurface *>(data);
    // Returning without setting driver_canvas is how creation fails, for a null surface or one
    // with refuse_creation.
    if (!surface || surface->refuse_creation) return;
    canvas->driver_canvas = new TestDriverCanvas{surface};
    canvas->width = surface->width;
    canvas->height = surface->height;
    // Sizes in millimetres are pixels divided by 4, matching xres and yres of 4 pixels per
    // millimetre: a 400-pixel-wide surface is 100 mm wide.
    canvas->width_mm = surface->width / 4.0;
    canvas->height_mm = surface->height / 4.0;
    canvas->xres = canvas->yres = 4.0;
    canvas->bpp = 24;
    canvas->invert_y = surface->invert_y;
  }
  static char *get_name(QvCanvasRecord *canvas) {
    return const_cast<char *>(static_cast<TestDriverCanvas *>(canvas->driver_canvas)->surface->name);
  }
  static void init_table(QvCanvasRecord *canvas) {
    // These strings have static storage so their addresses can be used as the Name template
    // argument of setter.
    static const char back_opacity[] = "back_opacity", write_mode[] = "write_mode", line_style[] = "line_style",
                      line_width[] = "line_width", line_cap[] = "line_cap", line_join[] = "line_join",
                      hatch[] = "hatch", interior_style[] = "interior_style", text_alignment[] = "text_alignment",
                      marker_type[] = "marker_type", marker_size[] = "marker_size", clip[] = "clip";
    QvDriverFunctions &f = canvas->functions;
    f.clear = clear;
    f.pixel = pixel;
    f.line = line;
    f.rect = rect;
    f.box = box;
    f.put_image_rect_map = map;
    f.create_image = create_image;
    f.get_image = get_image;
    f.put_image_rect = put_image_rect;
    f.kill_image = kill_image;
    f.foreground = foreground;
    f.background = background;
    f.back_opacity = setter<back_opacity>;
    f.write_mode = setter<write_mode>;
    f.line_style = setter<line_style>;
    f.line_width = setter<line_width>;
    f.line_cap = setter<line_cap>;
    f.line_join = setter<line_join>;
    f.hatch = setter<hatch>;
    f.interior_style = setter<interior_style>;
    f.font = font;
    f.text_alignment = setter<text_alignment>;
    f.text_orientation = orientation;
    f.marker_type = setter<marker_type>;
    f.marker_size = setter<marker_size>;
    f.clip = setter<clip>;
    f.clip_area = clip_area;
    f.activate = activate;
    f.deactivate = deactivate;
    // This reads driver_canvas, so init_table relies on create_canvas having succeeded first;
    // without with_update the update slot stays null.
    f.update = static_cast<TestDriverCanvas *>(canvas->driver_canvas)->surface->with_update ? update : nullptr;
    f.kill_canvas = kill_canvas;
    // NAME is registered with only a getter, and WRITEONLY with no setter or getter.
    qv_register_attribute(canvas, "NAME", nullptr, get_name);
    qv_register_attribute(canvas, "WRITEONLY", nullptr, nullptr);
  }
  static QvContext context;
};

template <char Id>
TestDriverCanvas *Driver<Id>::current = nullptr;
template <char Id>
QvContext Driver<Id>::context = {0, Driver<Id>::create_canvas, Driver<Id>::init_table, nullptr, nullptr};

}  // namespace

std::vector<std::string> &driver_log(void) { return log_lines; }

// Any letter other than 'B' selects driver A.
QvContext *recording_context(char driver) { return driver == 'B' ? &Driver<'B'>::context : &Driver<'A'>::context; }

const long *last_colour_map(void) { return colour_map; }
