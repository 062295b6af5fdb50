/* What the program tells its user: a message box owned by the main window,
 * which the tests may take instead of a user. */
#ifndef ZAM_APP_WINDOW_USER_MESSAGES_H
#define ZAM_APP_WINDOW_USER_MESSAGES_H

/* Receives a message instead of the message box (title, text). */
typedef void (*UserMessageHook)(const char *title, const char *text);

/* Null (the start) shows the message box again. */
void setUserMessageHook(UserMessageHook hook);

/* Shows the message in a modal message box owned by the main dialog, or
 * hands it to the hook when one is set. */
void tellUser(const char *title, const char *text);

#endif
