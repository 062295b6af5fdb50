/*
 * Defines the single TexwarpState instance that the header declares extern.
 */
#include "texwarp_state.h"

TexwarpState texwarp;
