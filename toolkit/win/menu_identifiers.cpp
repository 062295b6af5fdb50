/* Command identifiers of menu elements: the identifier through which Windows
 * reports a choice leads back to its element. */
#include <cstdlib>
#include <cstring>

#include "win_driver.h"

namespace {

const int first_identifier = 10;
const int identifier_slots = 60000;

ZamElement *command_elements[identifier_slots];
/* No slot below this one is free; the search for a free one starts here. */
int lowest_free = first_identifier;

}  // namespace

void menu_identifiers_clear(void) {
  std::memset(command_elements, 0, sizeof command_elements);
  lowest_free = first_identifier;
}

int menu_identifier_take(ZamElement *element) {
  if (!element) return -1;
  for (int identifier = lowest_free; identifier < identifier_slots; ++identifier) {
    if (command_elements[identifier]) continue;
    command_elements[identifier] = element;
    lowest_free = identifier + 1;
    element->id = identifier;
    return identifier;
  }
  /* Every identifier is taken: the element gets none. */
  lowest_free = identifier_slots;
  element->id = -1;
  return -1;
}

int menu_identifier_take_wished(ZamElement *element, const char *wished) {
  if (!element) return -1;
  char *end = nullptr;
  const long identifier = wished ? std::strtol(wished, &end, 10) : 0;
  const bool usable = wished && end != wished && *end == '\0' && identifier >= first_identifier &&
                      identifier < identifier_slots && !command_elements[identifier];
  if (!usable) return menu_identifier_take(element);
  /* The lowest free slot moves on only when this one was it. */
  command_elements[identifier] = element;
  element->id = static_cast<int>(identifier);
  if (identifier == lowest_free) {
    while (lowest_free < identifier_slots && command_elements[lowest_free]) ++lowest_free;
  }
  return element->id;
}

void menu_identifier_release(ZamElement *element) {
  if (!element) return;
  const int identifier = element->id;
  /* Only the element's own slot: a slot that has been handed on stays. */
  if (identifier >= first_identifier && identifier < identifier_slots && command_elements[identifier] == element) {
    command_elements[identifier] = nullptr;
    if (identifier < lowest_free) lowest_free = identifier;
  }
  element->id = -1;
}

ZamElement *element_of_command(int identifier) {
  if (identifier < first_identifier || identifier >= identifier_slots) return nullptr;
  return command_elements[identifier];
}

ZamElement *menu_of_native(HMENU native_menu) {
  if (!native_menu) return nullptr;
  for (int identifier = first_identifier; identifier < identifier_slots; ++identifier) {
    ZamElement *element = command_elements[identifier];
    if (element && element->type_name == type_menu && element->native_handle == native_menu) return element;
  }
  return nullptr;
}
