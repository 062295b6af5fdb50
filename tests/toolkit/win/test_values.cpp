/* Values, selections and carets through the real controls: each table sets
 * attributes on mapped texts, multilines, lists and toggles and reads them
 * back, and looks at the native control too. The caret and selection table
 * runs on one shown dialog, since the focus takes part in it. */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

class Values : public DialogTest {};

/* The list's native items, "|" between them. */
std::string items_of(ZamElement *list, bool combo) {
  std::string joined;
  int count = static_cast<int>(SendMessageA(hwnd(list), combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = "";
    SendMessageA(hwnd(list), combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    if (i) joined += "|";
    joined += text;
  }
  return joined;
}

std::string env(ZamElement *element, const char *name) {
  const char *value = env_get_attribute(element, name);
  return value ? value : "(null)";
}

/* Texts and multilines: the value set, the value read, the native text. */
TEST_F(Values, TextValuesThroughTheControls) {
  ZamElement *text = ZamText(nullptr);
  ZamElement *multi = ZamMultiLine(nullptr);
  ZamElement *masked = ZamText(nullptr);
  ZamSetAttribute(masked, "MASK", "###");
  dialog_of(ZamVbox(text, multi, masked, nullptr));
  struct Case {
    ZamElement *element;
    const char *start;     /* "VALUE" set first */
    const char *attribute; /* then this one */
    const char *value;
    const char *read;   /* "VALUE" read back */
    const char *native; /* the control's own text */
  } cases[] = {
      {text, "x", "VALUE", "plain", "plain", "plain"},
      {text, "x", "VALUE", nullptr, "", ""},
      {multi, "", "VALUE", "one\ntwo", "one\ntwo", "one\r\ntwo"},
      {multi, "", "VALUE", "one\r\ntwo\nthree", "one\ntwo\nthree", "one\r\ntwo\r\nthree"},
      {multi, "x", "VALUE", nullptr, "", ""},
      /* "APPEND": a line break before the text in a multiline, even when
       * it is empty; none in a text. */
      {multi, "", "APPEND", "x", "\nx", "\r\nx"},
      {multi, "a", "APPEND", "b\nc", "a\nb\nc", "a\r\nb\r\nc"},
      {multi, "a", "APPEND", nullptr, "a\n", "a\r\n"},
      {text, "ab", "APPEND", "cd", "abcd", "abcd"},
      /* "INSERT" at the caret (the end after a new value), line breaks
       * converted. */
      {multi, "a", "INSERT", "b\nc", "ab\nc", "ab\r\nc"},
      /* A mask refuses what cannot match and keeps its text. */
      {masked, "12", "VALUE", "12x", "12", "12"},
      {masked, "12", "VALUE", "123", "123", "123"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.attribute) + " " + (c.value ? c.value : "(null)"));
    ZamSetAttribute(c.element, "VALUE", c.start);
    SendMessageA(hwnd(c.element), EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
    ZamSetAttribute(c.element, c.attribute, c.value);
    EXPECT_EQ(attribute(c.element, "VALUE"), c.read);
    EXPECT_EQ(text_of(c.element), c.native);
  }
}

/* While an editing callback runs, the live getters stand aside and the
 * values put in the environment answer. */
TEST_F(Values, EditingCallbacksReadTheEnvironment) {
  ZamElement *text = ZamText(nullptr);
  ZamElement *multi = ZamMultiLine(nullptr);
  ZamElement *combo = ZamList(nullptr);
  ZamSetAttribute(combo, "EDITBOX", "YES");
  dialog_of(ZamVbox(text, multi, combo, nullptr));
  for (ZamElement *element : {text, multi, combo}) {
    ZamSetAttribute(element, "VALUE", "abc");
    ZamSetAttribute(element, "SELECTION", element == multi ? "1,2:1,3" : "2:3");
    env_set_attribute(element, "VALUE", "typed");
    env_set_attribute(element, "CARET", "9");
    env_set_attribute(element, "SELECTION", "7:9");
    env_set_attribute(element, "_ZAMWIN_IGNORE_EDITTEXT", "YES");
    EXPECT_EQ(attribute(element, "VALUE"), "typed");
    EXPECT_EQ(attribute(element, "CARET"), "9");
    EXPECT_EQ(attribute(element, "SELECTION"), "7:9");
    env_set_attribute(element, "_ZAMWIN_IGNORE_EDITTEXT", nullptr);
    EXPECT_EQ(attribute(element, "VALUE"), "abc");
    EXPECT_EQ(attribute(element, "CARET"), element == multi ? "1,2" : "2");
    EXPECT_EQ(attribute(element, "SELECTION"), element == multi ? "1,2:1,3" : "2:3");
  }
}

/* Numbered items of every kind of list: replace, add with blank fillers,
 * cut; the selection record follows; a combo box keeps a selection. */
TEST_F(Values, NumberedItemsOfEveryKindOfList) {
  struct Kind {
    const char *name;
    const char *attributes;
    bool combo;
  } kinds[] = {
      {"plain", "1=a, 2=b", false},
      {"multiple", "1=a, 2=b, MULTIPLE=YES", false},
      {"drop-down", "1=a, 2=b, DROPDOWN=YES", true},
      {"edit box", "1=a, 2=b, EDITBOX=YES", true},
  };
  std::vector<ZamElement *> lists;
  for (const Kind &kind : kinds) {
    ZamElement *list = ZamList(nullptr);
    ZamSetAttributes(list, kind.attributes);
    lists.push_back(list);
  }
  dialog_of(ZamVbox(lists[0], lists[1], lists[2], lists[3], nullptr));
  ZamSetAttribute(lists[1], "VALUE", "+-");
  struct Step {
    const char *name;
    const char *value;
    const char *items;
  } steps[] = {
      {"2", "B", "a|B"},
      {"5", "e", "a|B| | |e"},
      {"3", nullptr, "a|B"},
      {"7", nullptr, "a|B"},
      {"3", "c", "a|B|c"},
      /* Far beyond the end: refused, the list stays as it is. */
      {"2000000000", "far", "a|B|c"},
      {"99999999999", "farther", "a|B|c"},
      {"0", "zero", "a|B|c"},
      {"-1", "minus", "a|B|c"},
      {"4", "d", "a|B|c|d"},
  };
  for (size_t k = 0; k < lists.size(); ++k) {
    SCOPED_TRACE(kinds[k].name);
    for (const Step &step : steps) {
      SCOPED_TRACE(std::string(step.name) + "=" + (step.value ? step.value : "(null)"));
      ZamSetAttribute(lists[k], step.name, step.value);
      EXPECT_EQ(items_of(lists[k], kinds[k].combo), step.items);
    }
  }
  /* The multiple list's marks grew with the items and were cut with them. */
  EXPECT_EQ(env(lists[1], "_ZAMWIN_LISTSEL"), "+---");
  /* Cutting everything empties a combo box; adding to an empty one selects
   * its first item. */
  for (int k : {2, 3}) {
    SCOPED_TRACE(kinds[k].name);
    ZamSetAttribute(lists[k], "1", nullptr);
    EXPECT_EQ(SendMessageA(hwnd(lists[k]), CB_GETCOUNT, 0, 0), 0);
    ZamSetAttribute(lists[k], "2", "second");
    EXPECT_EQ(items_of(lists[k], true), " |second");
    EXPECT_EQ(SendMessageA(hwnd(lists[k]), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(env(lists[k], "_ZAMWIN_LISTSEL"), "1");
    /* Replacing the selected item keeps it selected. */
    ZamSetAttribute(lists[k], "1", "first");
    EXPECT_EQ(SendMessageA(hwnd(lists[k]), CB_GETCURSEL, 0, 0), 0);
  }
}

/* "VALUE" of lists: item numbers, "+"/"-" marks, the edit box's text. */
TEST_F(Values, ListValues) {
  ZamElement *single = ZamList(nullptr);
  ZamElement *multiple = ZamList(nullptr);
  ZamElement *dropdown = ZamList(nullptr);
  ZamElement *editbox = ZamList(nullptr);
  ZamSetAttributes(single, "1=a, 2=b, 3=c");
  ZamSetAttributes(multiple, "1=a, 2=b, 3=c, 4=d, MULTIPLE=YES");
  ZamSetAttributes(dropdown, "1=a, 2=b, 3=c, DROPDOWN=YES");
  ZamSetAttributes(editbox, "1=a, 2=b, EDITBOX=YES");
  dialog_of(ZamVbox(single, multiple, dropdown, editbox, nullptr));
  EXPECT_EQ(attribute(single, "VALUE"), "0");
  struct Case {
    ZamElement *list;
    const char *value;
    const char *read;
    int selected; /* the native current selection, -1 for none */
  } cases[] = {
      {single, "2", "2", 1},
      {single, "3rd", "3", 2},
      {single, "0", "0", -1},
      {single, "2", "2", 1},
      {single, "abc", "0", -1},
      {single, "4", "0", -1},
      {single, "2000000000", "0", -1},
      {single, "99999999999", "0", -1},
      {single, "-3", "0", -1},
      {multiple, "+-", "+---", -2},
      {multiple, "-+-+", "-+-+", -2},
      {multiple, "x+", "-+--", -2},
      {multiple, "", "----", -2},
      {multiple, "++++++++", "++++", -2},
      {dropdown, "3", "3", 2},
      {dropdown, "0", "0", -1},
      {dropdown, "2000000000", "0", -1},
      {editbox, "hello", "hello", -2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    ZamSetAttribute(c.list, "VALUE", c.value);
    EXPECT_EQ(attribute(c.list, "VALUE"), c.read);
    if (c.selected != -2) {
      UINT message = c.list == dropdown ? CB_GETCURSEL : LB_GETCURSEL;
      EXPECT_EQ(SendMessageA(hwnd(c.list), message, 0, 0), c.selected);
      /* The record holds what was applied, not the text set. */
      char applied[16];
      std::snprintf(applied, sizeof applied, "%d", c.selected + 1);
      EXPECT_EQ(env(c.list, "_ZAMWIN_LISTSEL"), applied);
    }
  }
  EXPECT_EQ(env(multiple, "_ZAMWIN_LISTSEL"), "++++");
  EXPECT_EQ(text_of(editbox), "hello");
}

/* Toggles alone and in a radio, set before and after mapping. */
TEST_F(Values, ToggleValues) {
  ZamElement *lone = ZamToggle("lone", nullptr);
  ZamSetAttribute(lone, "3STATE", "YES");
  ZamElement *a = ZamToggle("a", nullptr);
  ZamElement *b = ZamToggle("b", nullptr);
  ZamElement *c = ZamToggle("c", nullptr);
  ZamSetHandle("values_toggle_a", a);
  ZamSetHandle("values_toggle_c", c);
  ZamElement *radio = ZamRadio(ZamVbox(a, ZamFrame(ZamHbox(b, c, nullptr)), nullptr));
  /* Before mapping only the radio's bookkeeping runs: b is its toggle. */
  ZamSetAttribute(b, "VALUE", "ON");
  dialog_of(ZamVbox(lone, radio, nullptr));
  EXPECT_EQ(attribute(radio, "VALUE"), ZamGetName(b));
  EXPECT_EQ(attribute(a, "VALUE"), "OFF");
  struct Case {
    ZamElement *element;
    const char *value;
    const char *a, *b, *c; /* the radio's toggles afterwards */
    const char *radio;
  } cases[] = {
      {c, "on", "OFF", "OFF", "ON", "values_toggle_c"},
      {a, "ON", "ON", "OFF", "OFF", "values_toggle_a"},
      /* Off leaves the radio without a toggle on. */
      {a, "OFF", "OFF", "OFF", "OFF", "(null)"},
      {radio, "values_toggle_c", "OFF", "OFF", "ON", "values_toggle_c"},
      /* A name that is no toggle of the radio changes nothing. */
      {radio, "no_such_toggle", "OFF", "OFF", "ON", "values_toggle_c"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.value);
    ZamSetAttribute(k.element, "VALUE", k.value);
    EXPECT_EQ(attribute(a, "VALUE"), k.a);
    EXPECT_EQ(attribute(b, "VALUE"), k.b);
    EXPECT_EQ(attribute(c, "VALUE"), k.c);
    EXPECT_EQ(attribute(radio, "VALUE"), k.radio);
  }
  /* The toggle that is on holds the radio's tab stop. */
  EXPECT_TRUE(style(c) & WS_TABSTOP);
  EXPECT_FALSE(style(b) & WS_TABSTOP);
  const char *lone_cases[][2] = {{"on", "ON"},   {"NOTDEF", "NOTDEF"}, {"notdef", "NOTDEF"},
                                 {"yes", "OFF"}, {"ON", "ON"},         {nullptr, "OFF"}};
  for (const auto &k : lone_cases) {
    ZamSetAttribute(lone, "VALUE", k[0]);
    EXPECT_EQ(attribute(lone, "VALUE"), k[1]) << (k[0] ? k[0] : "(null)");
  }
  ZamSetHandle("values_toggle_a", nullptr);
  ZamSetHandle("values_toggle_c", nullptr);
}

/* Caret, selection and selected text of a text, a multiline and a list with
 * an edit box, on one shown dialog. Each row sets "VALUE", then one
 * attribute, and reads one back; the focus ends on the control. */
TEST_F(Values, CaretAndSelection) {
  ZamElement *text = ZamText(nullptr);
  ZamElement *multi = ZamMultiLine(nullptr);
  ZamElement *combo = ZamList(nullptr);
  ZamElement *plain = ZamList(nullptr);
  ZamSetAttribute(text, "RASTERSIZE", "200x");
  ZamSetAttributes(combo, "1=one, 2=two, EDITBOX=YES, RASTERSIZE=200x");
  ZamSetAttributes(plain, "1=one, 2=two");
  ZamElement *dropdown = ZamList(nullptr);
  ZamSetAttributes(dropdown, "1=one, 2=two, DROPDOWN=YES");
  ZamElement *dialog = dialog_of(ZamVbox(text, multi, combo, plain, dropdown, nullptr));
  ZamShowXY(dialog, 40, 40);
  SetForegroundWindow(hwnd(dialog));
  const char *hello = "hello world";
  const char *lines = "one\ntwo\nthree";
  struct Case {
    ZamElement *element;
    const char *value;
    const char *attribute;
    const char *set;
    const char *read_name;
    const char *read;
  } cases[] = {
      {text, hello, "SELECTION", "2:4", "SELECTION", "2:4"},
      {text, hello, "SELECTION", "2:4", "SELECTEDTEXT", "el"},
      {text, hello, "SELECTION", "7:12", "SELECTEDTEXT", "world"},
      {text, hello, "SELECTION", "3:100", "SELECTION", "3:12"},
      {text, hello, "CARET", "5", "CARET", "5"},
      {text, hello, "CARET", "100", "CARET", "12"},
      {text, hello, "CARET", "0", "CARET", "1"},
      {text, hello, "CARET", "-7", "CARET", "1"},
      {combo, hello, "SELECTION", "2:4", "SELECTION", "2:4"},
      {combo, hello, "SELECTION", "2:4", "SELECTEDTEXT", "el"},
      {combo, hello, "SELECTION", "7:12", "SELECTEDTEXT", "world"},
      {combo, hello, "CARET", "3", "CARET", "3"},
      {combo, hello, "CARET", "3", "SELECTION", "3:3"},
      {multi, lines, "SELECTION", "1,2:2,3", "SELECTION", "1,2:2,3"},
      {multi, lines, "SELECTION", "1,2:2,3", "SELECTEDTEXT", "ne\ntw"},
      {multi, lines, "SELECTION", "2,1:99,1", "SELECTEDTEXT", "two\n"},
      {multi, lines, "SELECTION", "1,1:1,100", "SELECTION", "1,1:1,4"},
      {multi, lines, "CARET", "3,100", "CARET", "3,6"},
      {multi, lines, "CARET", "99,1", "CARET", "3,6"},
      {multi, lines, "CARET", "2,2", "SELECTION", "2,2:2,2"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.attribute) + " " + c.set + " -> " + c.read_name);
    ZamSetAttribute(c.element, "VALUE", c.value);
    SetFocus(hwnd(plain));
    ZamSetAttribute(c.element, c.attribute, c.set);
    EXPECT_EQ(attribute(c.element, c.read_name), c.read);
    HWND focus = GetFocus();
    EXPECT_TRUE(focus == hwnd(c.element) || GetParent(focus) == hwnd(c.element));
  }

  /* A list without an edit box has no caret or selection to read. */
  EXPECT_EQ(ZamGetAttribute(plain, "CARET"), nullptr);
  EXPECT_EQ(ZamGetAttribute(plain, "SELECTION"), nullptr);
  EXPECT_EQ(ZamGetAttribute(plain, "SELECTEDTEXT"), nullptr);

  /* Values that do not scan, or start before the first position, change
   * nothing, and neither does the focus move; a list without an edit box
   * takes neither attribute. */
  struct Ignored {
    ZamElement *element;
    const char *attribute;
    const char *set;
  } ignored[] = {
      {text, "SELECTION", "0:3"},  {text, "SELECTION", "2"},     {text, "CARET", "x"},
      {combo, "SELECTION", "0:3"}, {combo, "SELECTION", "a:b"},  {multi, "SELECTION", "1,0:2,3"},
      {multi, "SELECTION", "1,2"}, {text, "SELECTION", nullptr}, {plain, "SELECTION", "1:2"},
      {plain, "CARET", "2"},
  };
  for (const Ignored &c : ignored) {
    SCOPED_TRACE(std::string(c.attribute) + " " + (c.set ? c.set : "(null)"));
    SetFocus(hwnd(c.element == plain ? text : plain));
    HWND focus = GetFocus();
    std::string before = attribute(c.element, "SELECTION");
    ZamSetAttribute(c.element, c.attribute, c.set);
    if (c.element != plain) {
      EXPECT_EQ(attribute(c.element, "SELECTION"), before);
    }
    EXPECT_EQ(GetFocus(), focus);
  }

  /* "SHOWDROPDOWN" opens and closes a drop-down list only. */
  const char *drops[][2] = {{"YES", "1"}, {"NO", "0"}, {"yes", "1"}, {"whatever", "0"}};
  for (const auto &d : drops) {
    ZamSetAttribute(dropdown, "SHOWDROPDOWN", d[0]);
    EXPECT_EQ(SendMessageA(hwnd(dropdown), CB_GETDROPPEDSTATE, 0, 0), d[1][0] == '1') << d[0];
  }
  ZamSetAttribute(combo, "SHOWDROPDOWN", "YES");
  EXPECT_EQ(SendMessageA(hwnd(combo), CB_GETDROPPEDSTATE, 0, 0), 0);

  /* "SELECTEDTEXT" types over the selection, also in a read-only text,
   * which stays read-only. */
  struct Typed {
    ZamElement *element;
    const char *read_only;
    const char *result;
  } typed[] = {{text, "NO", "hXYo world"}, {text, "YES", "hXYo world"}, {combo, "NO", "hXYo world"}};
  for (const Typed &c : typed) {
    SCOPED_TRACE(c.read_only);
    ZamSetAttribute(c.element, "VALUE", hello);
    ZamSetAttribute(c.element, "READONLY", c.read_only);
    ZamSetAttribute(c.element, "SELECTION", "2:5");
    ZamSetAttribute(c.element, "SELECTEDTEXT", "XY");
    EXPECT_EQ(attribute(c.element, "VALUE"), c.result);
    HWND edit = c.element == combo ? reinterpret_cast<HWND>(win_kept(combo, "_ZAMWIN_EDITBOX")) : hwnd(text);
    EXPECT_EQ((GetWindowLongPtrA(edit, GWL_STYLE) & ES_READONLY) != 0, std::strcmp(c.read_only, "YES") == 0);
    ZamSetAttribute(c.element, "READONLY", "NO");
  }
}

/* Very long texts keep whole positions (past the 16 bits of the combo
 * box's packed ones), and far item numbers neither grow a list nor select
 * anything. */
TEST_F(Values, LongTextsAndFarNumbers) {
  ZamElement *text = ZamText(nullptr);
  ZamElement *multi = ZamMultiLine(nullptr);
  ZamElement *combo = ZamList(nullptr);
  ZamElement *masked = ZamText(nullptr);
  ZamSetAttributes(combo, "1=one, EDITBOX=YES");
  ZamSetAttribute(masked, "MASK", "\\(1-5)#");
  dialog_of(ZamVbox(text, multi, combo, masked, nullptr));

  const size_t size = 1 << 20;
  std::string big(size, 'a');
  for (size_t i = 0; i < size; i += 1000) big[i] = 'b';
  for (ZamElement *element : {text, combo}) {
    SCOPED_TRACE(element == text ? "text" : "edit box");
    ZamSetAttribute(element, "VALUE", big.c_str());
    ASSERT_EQ(attribute(element, "VALUE"), big);
    ZamSetAttribute(element, "SELECTION", "100001:100006");
    EXPECT_EQ(attribute(element, "SELECTION"), "100001:100006");
    EXPECT_EQ(attribute(element, "SELECTEDTEXT"), "baaaa");
    ZamSetAttribute(element, "CARET", "1048577");
    EXPECT_EQ(attribute(element, "CARET"), "1048577");
    ZamSetAttribute(element, "CARET", "1");
    ZamSetAttribute(element, "CARET", "99999999999");
    EXPECT_EQ(attribute(element, "CARET"), "1048577");
    ZamSetAttribute(element, "CARET", "1");
    ZamSetAttribute(element, "CARET", "2000000000");
    EXPECT_EQ(attribute(element, "CARET"), "1048577");
    ZamSetAttribute(element, "APPEND", "zz");
    EXPECT_EQ(attribute(element, "VALUE"), big + "zz");
  }
  /* A multiline whose positions pass 65535. */
  std::string many;
  for (int i = 0; i < 1000; ++i) many += std::string(99, 'x') + "\n";
  ZamSetAttribute(multi, "VALUE", many.c_str());
  EXPECT_EQ(attribute(multi, "VALUE"), many);
  ZamSetAttribute(multi, "CARET", "900,3");
  EXPECT_EQ(attribute(multi, "CARET"), "900,3");
  ZamSetAttribute(multi, "SELECTION", "899,99:901,1");
  EXPECT_EQ(attribute(multi, "SELECTION"), "899,99:901,1");
  EXPECT_EQ(attribute(multi, "SELECTEDTEXT"), "x\n" + std::string(99, 'x') + "\n");

  /* A mask refuses a long text at once and keeps what it had. */
  ZamSetAttribute(masked, "VALUE", "12");
  ZamSetAttribute(masked, "VALUE", big.c_str());
  EXPECT_EQ(attribute(masked, "VALUE"), "12");
}

}  // namespace
