#include <string>
#include <vector>

#include "core_fixture.h"

namespace {

/* Two extensions' keys: addresses of objects they own. */
char key_a, key_b;

std::vector<std::string> events;

std::string tag_of(ZamElement *element) {
  const char *tag = ZamGetAttribute(element, "TAG");
  return tag ? tag : "?";
}

/* A record destructor that logs which record of which element went, and
 * whether the element still counted as alive then. */
void log_record(ZamElement *element, void *record) {
  events.push_back(tag_of(element) + " record " + static_cast<const char *>(record) +
                   (ZamIsElementAlive(element) ? " (alive)" : ""));
}

unsigned long long serial_seen_in_destroy = 0;
void log_destroy_method(ZamElement *element) {
  events.push_back(tag_of(element) + " DESTROY" +
                   (ZamElementFromSerial(serial_seen_in_destroy) ? " (alive)" : ""));
  /* Adding a record from here on is refused; removing one still works. */
  char added[] = "late";
  if (ZamSetElementRecord(element, &key_b, added, log_record) != -1) events.push_back("late record accepted");
  ZamSetElementRecord(element, &key_a, nullptr, nullptr);
}

/* Reads the record kept without a destructor under key_a. */
void read_plain_record(ZamElement *element, void *) {
  const void *plain = ZamGetElementRecord(element, &key_a);
  events.push_back(plain ? static_cast<const char *>(plain) : "gone");
}

ZamElement *tagged(ZamElement *element, const char *tag) {
  ZamSetAttribute(element, "TAG", tag);
  return element;
}

}  // namespace

class ElementRecordTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    events.clear();
  }
};

TEST_F(ElementRecordTest, KeysAreSeparateAndReplacingOrRemovingRunsTheOldDestructor) {
  ZamElement *e = tagged(ZamLabel("x"), "e");
  char one[] = "1", two[] = "2", three[] = "3";
  EXPECT_EQ(nullptr, ZamGetElementRecord(e, &key_a));
  ASSERT_EQ(0, ZamSetElementRecord(e, &key_a, one, log_record));
  ASSERT_EQ(0, ZamSetElementRecord(e, &key_b, two, log_record));
  EXPECT_EQ(one, ZamGetElementRecord(e, &key_a));
  EXPECT_EQ(two, ZamGetElementRecord(e, &key_b));

  /* Another record under the same key: the old one's destructor runs. */
  ASSERT_EQ(0, ZamSetElementRecord(e, &key_a, three, log_record));
  EXPECT_EQ(three, ZamGetElementRecord(e, &key_a));
  /* The same record again only changes its destructor: nothing runs now,
   * and nothing runs for it later. */
  ASSERT_EQ(0, ZamSetElementRecord(e, &key_a, three, nullptr));
  /* Taken out: the caller owns it, no destructor. */
  EXPECT_EQ(three, ZamTakeElementRecord(e, &key_a));
  EXPECT_EQ(nullptr, ZamGetElementRecord(e, &key_a));
  EXPECT_EQ(nullptr, ZamTakeElementRecord(e, &key_a));
  /* Removed: its destructor runs. */
  ASSERT_EQ(0, ZamSetElementRecord(e, &key_b, nullptr, nullptr));
  EXPECT_EQ(nullptr, ZamGetElementRecord(e, &key_b));
  EXPECT_EQ((std::vector<std::string>{"e record 1 (alive)", "e record 2 (alive)"}), events);

  /* A record is no attribute. */
  const std::string listed = ZamListAttributes(e);
  ASSERT_EQ(0, ZamSetElementRecord(e, &key_a, one, nullptr));
  EXPECT_EQ(listed, ZamListAttributes(e));
  ZamDestroy(e);
}

TEST_F(ElementRecordTest, NullArgumentsChangeNothing) {
  ZamElement *e = ZamLabel("x");
  char r[] = "r";
  EXPECT_EQ(-1, ZamSetElementRecord(nullptr, &key_a, r, log_record));
  EXPECT_EQ(-1, ZamSetElementRecord(e, nullptr, r, log_record));
  EXPECT_EQ(nullptr, ZamGetElementRecord(nullptr, &key_a));
  EXPECT_EQ(nullptr, ZamGetElementRecord(e, nullptr));
  EXPECT_EQ(nullptr, ZamTakeElementRecord(nullptr, &key_a));
  EXPECT_EQ(0u, ZamElementSerial(nullptr));
  EXPECT_EQ(nullptr, ZamElementFromSerial(0));
  EXPECT_EQ(0, ZamIsElementAlive(nullptr));
  ZamDestroy(e);
  EXPECT_TRUE(events.empty());
}

TEST_F(ElementRecordTest, DestroyRunsClassMethodThenChildrenThenRecordsLastKeptFirst) {
  ZamClass *cls = ZamNewClass("recorded", nullptr);
  ASSERT_NE(nullptr, cls);
  ASSERT_EQ(0, ZamSetClassMethod(cls, "DESTROY", reinterpret_cast<ZamMethod>(&log_destroy_method)));
  ZamElement *parent = tagged(ZamCreateNoArgs("recorded"), "parent");
  ASSERT_NE(nullptr, parent);
  ZamElement *child = tagged(ZamLabel("c"), "child");
  ZamAppend(parent, child);
  char a[] = "a", b[] = "b", removed[] = "removed-by-DESTROY", c[] = "c";
  ASSERT_EQ(0, ZamSetElementRecord(parent, &key_a, removed, log_record));
  ASSERT_EQ(0, ZamSetElementRecord(parent, &key_b, b, log_record));
  ASSERT_EQ(0, ZamSetElementRecord(parent, &a, a, log_record));
  ASSERT_EQ(0, ZamSetElementRecord(child, &key_a, c, log_record));
  serial_seen_in_destroy = ZamElementSerial(parent);

  ZamDestroy(parent);
  /* Liveness ends before DESTROY; the destructors still read attributes. */
  EXPECT_EQ((std::vector<std::string>{"parent DESTROY", "parent record removed-by-DESTROY", "child record c",
                                      "parent record a", "parent record b"}),
            events);
  ZamFreeClass(cls);
}

/* A record without a destructor (a driver's window or cache, say) is still
 * there while the other records' destructors run, whatever their order. */
TEST_F(ElementRecordTest, RecordsWithoutDestructorOutlastTheDestructors) {
  for (bool plain_first : {true, false}) {
    events.clear();
    ZamElement *e = ZamLabel("x");
    char plain[] = "plain", owned[] = "owned";
    if (plain_first) {
      ASSERT_EQ(0, ZamSetElementRecord(e, &key_a, plain, nullptr));
    }
    ASSERT_EQ(0, ZamSetElementRecord(e, &key_b, owned, read_plain_record));
    if (!plain_first) {
      ASSERT_EQ(0, ZamSetElementRecord(e, &key_a, plain, nullptr));
    }
    ZamDestroy(e);
    EXPECT_EQ((std::vector<std::string>{"plain"}), events) << plain_first;
  }
}

TEST_F(ElementRecordTest, SerialsNameOneElementAndOutliveIt) {
  ZamElement *first = ZamLabel("first");
  ZamElement *second = ZamButton("second", nullptr);
  unsigned long long s1 = ZamElementSerial(first), s2 = ZamElementSerial(second);
  EXPECT_NE(0u, s1);
  EXPECT_NE(s1, s2);
  EXPECT_EQ(first, ZamElementFromSerial(s1));
  EXPECT_EQ(second, ZamElementFromSerial(s2));
  EXPECT_EQ(1, ZamIsElementAlive(first));

  ZamDestroy(first);
  EXPECT_EQ(nullptr, ZamElementFromSerial(s1));
  EXPECT_EQ(0, ZamIsElementAlive(first));
  EXPECT_EQ(second, ZamElementFromSerial(s2));

  /* Elements made later never take an old serial, whatever address they get;
   * one made at the old address counts as alive by address, not by serial. */
  std::vector<ZamElement *> later;
  for (int i = 0; i < 64; ++i) {
    ZamElement *e = ZamLabel("later");
    EXPECT_NE(s1, ZamElementSerial(e));
    EXPECT_NE(s2, ZamElementSerial(e));
    if (e == first) {
      EXPECT_EQ(1, ZamIsElementAlive(first));
    }
    later.push_back(e);
  }
  EXPECT_EQ(nullptr, ZamElementFromSerial(s1));
  for (ZamElement *e : later) ZamDestroy(e);
  ZamDestroy(second);
  EXPECT_EQ(nullptr, ZamElementFromSerial(s2));
}

TEST_F(ElementRecordTest, ElementsStayAliveAcrossCloseAndOpen) {
  ZamElement *e = ZamLabel("kept");
  unsigned long long serial = ZamElementSerial(e);
  ZamClose();
  ASSERT_EQ(0, ZamOpen());
  EXPECT_EQ(e, ZamElementFromSerial(serial));
  ZamDestroy(e);
}
