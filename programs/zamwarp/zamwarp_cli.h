/* zamwarp: renders offline what the right canvas shows, for studying the
 * reconstruction filters without the window. The program's main calls this;
 * the tests call it with their own argument vectors. */
#ifndef ZAM_APP_ZAMWARP_CLI_H
#define ZAM_APP_ZAMWARP_CLI_H

#ifdef __cplusplus
extern "C" {
#endif

/* Runs the command line; returns the exit status: 0 on success, 1 when a file
 * cannot be read or written, 2 for a wrong command line. argv[0] is ignored. */
int zamwarpMain(int argc, char **argv);

#ifdef __cplusplus
}
#endif

#endif
