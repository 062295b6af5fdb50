/* The 8 small arrows, 11 x 11, in their registration order: triangles for
 * stepping, arrows with a shaft for directions. Legend in stock_legend.cpp. */
#include "stock_pictures.h"

namespace {

/* a triangle left */
const char singleleft_grid[] =
    "..........."
    ".......k..."
    "......kk..."
    ".....kkk..."
    "....kkkk..."
    "...kkkkk..."
    "....kkkk..."
    ".....kkk..."
    "......kk..."
    ".......k..."
    "...........";

/* two triangles left */
const char doubleleft_grid[] =
    "..........."
    "....k....k."
    "...kk...kk."
    "..kkk..kkk."
    ".kkkk.kkkk."
    "kkkkkkkkkk."
    ".kkkk.kkkk."
    "..kkk..kkk."
    "...kk...kk."
    "....k....k."
    "...........";

/* an arrow up */
const char up_grid[] =
    "..........."
    "....kk....."
    "...kkkk...."
    "..kkkkkk..."
    ".kkkkkkkk.."
    "....kkk...."
    "....kkk...."
    "....kkk...."
    "....kkk...."
    "....kkk...."
    "...........";

}  // namespace

const StockPicture arrow_pictures[] = {
    stock_picture<11, 11>("ZAM_IMGSML_SINGLELEFT", singleleft_grid),
    stock_picture<11, 11>("ZAM_IMGSML_DOUBLELEFT", doubleleft_grid),
    stock_picture<11, 11>("ZAM_IMGSML_SINGLERIGHT", singleleft_grid, Turn::mirror),
    stock_picture<11, 11>("ZAM_IMGSML_DOUBLERIGHT", doubleleft_grid, Turn::mirror),
    stock_picture<11, 11>("ZAM_IMGSML_DOWN", up_grid, Turn::half),
    stock_picture<11, 11>("ZAM_IMGSML_LEFT", up_grid, Turn::three_quarters),
    stock_picture<11, 11>("ZAM_IMGSML_RIGHT", up_grid, Turn::quarter),
    stock_picture<11, 11>("ZAM_IMGSML_UP", up_grid),
};

const size_t arrow_picture_count = sizeof arrow_pictures / sizeof arrow_pictures[0];
