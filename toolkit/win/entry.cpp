/* The process entry of a Windows GUI program: the toolkit hands the command
 * line, as the C run-time start-up parsed it, to the application's main.
 * This file defines nothing else, so that console programs (which enter
 * through main directly) never pull it in. */
#include <windows.h>

#include <cstdlib>

int main(int argc, char **argv);

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return main(__argc, __argv); }
