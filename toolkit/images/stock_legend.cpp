/* The colours of the stock pictures, by the character that stands for each
 * in the grids. A picture's palette holds only the entries it uses, in this
 * order, so '.' (the background) is always index 0. */
#include "stock_pictures.h"

const StockColour stock_legend[] = {
    {'.', "BGCOLOR"},     /* transparent: the displaying element's background */
    {'k', "0 0 0"},       /* black outlines */
    {'D', "64 64 64"},    /* charcoal */
    {'g', "128 128 128"}, /* dark grey: shadows */
    {'s', "192 192 192"}, /* silver */
    {'l', "224 224 224"}, /* light grey */
    {'w', "255 255 255"}, /* white */
    {'y', "255 255 0"},   /* yellow */
    {'Y', "255 240 160"}, /* pale yellow: lit folder edges */
    {'o', "224 176 32"},  /* ochre: folder sides */
    {'O', "128 96 0"},    /* brown: folder outlines, wood */
    {'r', "255 0 0"},     /* red */
    {'R', "160 0 0"},     /* dark red */
    {'n', "0 192 0"},     /* green */
    {'N', "0 112 0"},     /* dark green */
    {'L', "144 238 144"}, /* light green */
    {'b', "0 0 255"},     /* blue */
    {'B', "0 0 128"},     /* navy */
    {'c', "96 160 255"},  /* sky blue */
    {'C', "192 224 255"}, /* pale blue: glass, screens */
    {'t', "0 128 128"},   /* teal */
    {'m', "192 0 192"},   /* magenta */
};

const size_t stock_legend_size = sizeof stock_legend / sizeof stock_legend[0];

const StockColour *stock_colour(char code) {
  for (size_t i = 0; i < stock_legend_size; ++i) {
    if (stock_legend[i].code == code) return &stock_legend[i];
  }
  return nullptr;
}
