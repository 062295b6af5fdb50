/* The 46 button pictures, 20 x 20 (the film strip 24 x 20), in their
 * registration order. One character per pixel; the legend is in
 * stock_legend.cpp ('.' is the background). Pictures that are another one
 * turned or mirrored say so in the table instead of repeating the grid. */
#include "stock_pictures.h"

namespace {

/* a serif capital A */
const char text_grid[] =
    "...................."
    "...................."
    ".........kk........."
    "........kkkk........"
    "........kkkk........"
    ".......kk.kkk......."
    ".......kk.kkk......."
    "......kk...kkk......"
    "......kk...kkk......"
    ".....kk.....kkk....."
    ".....kkkkkkkkkk....."
    "....kk.......kkk...."
    "....kk.......kkk...."
    "...kk.........kkk..."
    "...kk.........kkk..."
    "..kkkk.......kkkkk.."
    ".kkkkkk.....kkkkkkk."
    "...................."
    "...................."
    "....................";

/* a yellow folder, its front falling open */
const char open_grid[] =
    "...................."
    "...................."
    "...................."
    "...................."
    "..OOOO.............."
    ".OYYYYO............."
    ".OYooooOOOOOOO......"
    ".OYoooooooooooO....."
    ".OYoooooooooooO....."
    ".OYooOOOOOOOOOOOOOOO"
    ".OYoOYYYYYYYYYYYYYO."
    ".OYOYyyyyyyyyyyyyO.."
    ".OOYyyyyyyyyyyyyO..."
    ".OYyyyyyyyyyyyyO...."
    ".OyyyyyyyyyyyyO....."
    ".OOOOOOOOOOOOOO....."
    "...................."
    "...................."
    "...................."
    "....................";

/* a floppy disk: shutter above, label below */
const char save_grid[] =
    "...................."
    "...................."
    "...................."
    "..BBBBBBBBBBBBBBBB.."
    "..BbbssssssssssbbB.."
    "..BbbsssssBBsssbbB.."
    "..BbbsssssBBsssbbB.."
    "..BbbsssssBBsssbbB.."
    "..BbbssssssssssbbB.."
    "..BbbbbbbbbbbbbbbB.."
    "..BbwwwwwwwwwwwwbB.."
    "..BbwggggggggggwbB.."
    "..BbwwwwwwwwwwwwbB.."
    "..BbwggggggggggwbB.."
    "..BbwwwwwwwwwwwwbB.."
    "..BbwwwwwwwwwwwwbB.."
    "..BBBBBBBBBBBBBBBB.."
    "...................."
    "...................."
    "....................";

/* three windows, cascaded */
const char cascade_grid[] =
    "...................."
    "...................."
    ".kkkkkkkkkkk........"
    ".kBBBBBBBBBk........"
    ".kBBBBBBBBBk........"
    ".kwwkkkkkkkkkkk....."
    ".kwwkBBBBBBBBBk....."
    ".kwwkBBBBBBBBBk....."
    ".kwwkwwkkkkkkkkkkk.."
    ".kwwkwwkBBBBBBBBBk.."
    ".kkkkwwkBBBBBBBBBk.."
    "....kwwkwwwwwwwwwk.."
    "....kwwkwwwwwwwwwk.."
    "....kkkkwwwwwwwwwk.."
    ".......kwwwwwwwwwk.."
    ".......kwwwwwwwwwk.."
    ".......kkkkkkkkkkk.."
    "...................."
    "...................."
    "....................";

/* four windows, tiled */
const char tile_grid[] =
    "...................."
    "kkkkkkkkkkkkkkkkkkkk"
    "kBBBBBBBBkkBBBBBBBBk"
    "kBBBBBBBBkkBBBBBBBBk"
    "kwwwwwwwwkkwwwwwwwwk"
    "kwwwwwwwwkkwwwwwwwwk"
    "kwwwwwwwwkkwwwwwwwwk"
    "kwwwwwwwwkkwwwwwwwwk"
    "kwwwwwwwwkkwwwwwwwwk"
    "kkkkkkkkkkkkkkkkkkkk"
    "kkkkkkkkkkkkkkkkkkkk"
    "kBBBBBBBBkkBBBBBBBBk"
    "kBBBBBBBBkkBBBBBBBBk"
    "kwwwwwwwwkkwwwwwwwwk"
    "kwwwwwwwwkkwwwwwwwwk"
    "kwwwwwwwwkkwwwwwwwwk"
    "kwwwwwwwwkkwwwwwwwwk"
    "kwwwwwwwwkkwwwwwwwwk"
    "kkkkkkkkkkkkkkkkkkkk"
    "....................";

/* a little sprite and a sparkle */
const char newsprite_grid[] =
    "....o..............."
    "...oyo.............."
    "...oyo.............."
    ".ooyyyoo............"
    "oyyyyyyyo..........."
    ".ooyyyoo............"
    "...oyo.............."
    "...oyo.............."
    "....o..............."
    ".......N.....N......"
    "........N...N......."
    ".......NNNNNNN......"
    "......NN.NNN.NN....."
    ".....NNNNNNNNNNN...."
    ".....N.NNNNNNN.N...."
    ".....N.N.....N.N...."
    "........NN.NN......."
    "...................."
    "...................."
    "....................";

/* a clipboard with a page on it */
const char paste_grid[] =
    "...................."
    ".....kkgggkk........"
    ".....ksssssk........"
    "..OOOkssssskOOO....."
    "..OookkkkkkkooO....."
    "..OoooooooooooO....."
    "..OoooooooooooO....."
    "..Ooooookkkkkkkkkk.."
    "..Ooooookwwwwwwwwk.."
    "..Ooooookwwwwwwwwk.."
    "..Ooooookwggggggwk.."
    "..Ooooookwwwwwwwwk.."
    "..Ooooookwggggggwk.."
    "..Ooooookwwwwwwwwk.."
    "..Ooooookwggggggwk.."
    "..Ooooookwwwwwwwwk.."
    "..Ooooookwggggggwk.."
    "..Ooooookwwwwwwwwk.."
    "..OOOOOOkkkkkkkkkk.."
    "....................";

/* two windows and a red cross */
const char closeall_grid[] =
    "...................."
    "kkkkkkkkkkkk........"
    "kBBBBBBBBBBk........"
    "kBBBBBBBBBBk........"
    "kwwwwwwwwwwk........"
    "kwwwkkkkkkkkkkkk...."
    "kwwwkBBBBBBBBBBk...."
    "kwwwkBBBBBBBBBBk...."
    "kwwwkwwwwwwwwwwk...."
    "kkkkkwwwwwwwwwwk...."
    "....kwwwwwRwwwwk.R.."
    "....kwwwwRrRwwwkRrR."
    "....kwwwwwRrRwwRrR.."
    "....kkkkkkkRrRRrR..."
    "............RrrR...."
    "............RrrR...."
    "...........RrRRrR..."
    "..........RrR..RrR.."
    ".........RrR....RrR."
    ".........RR......RR.";

/* two pages, one over the other */
const char copy_grid[] =
    "...................."
    ".kkkkkkkkkkk........"
    ".kwwwwwwwwwk........"
    ".kwwwwwwwwwk........"
    ".kwBBBBBBBwk........"
    ".kwwwwwwwwwk........"
    ".kwBBBBkkkkkkkkkkk.."
    ".kwwwwwkwwwwwwwwwk.."
    ".kwBBBBkwwwwwwwwwk.."
    ".kwwwwwkwBBBBBBBwk.."
    ".kwBBBBkwwwwwwwwwk.."
    ".kwwwwwkwBBBBBBBwk.."
    ".kwwwwwkwwwwwwwwwk.."
    ".kkkkkkkwBBBBBBBwk.."
    ".......kwwwwwwwwwk.."
    ".......kwBBBBBBBwk.."
    ".......kwwwwwwwwwk.."
    ".......kwwwwwwwwwk.."
    ".......kkkkkkkkkkk.."
    "....................";

/* scissors */
const char cut_grid[] =
    "...................."
    ".....k........k....."
    ".....kk......kk....."
    "......kk....kk......"
    "......kk....kk......"
    ".......kk..kk......."
    ".......kk..kk......."
    "........kkkk........"
    ".........kk........."
    "........kkkk........"
    ".......RR..RR......."
    "......RR....RR......"
    "...RRRR......RRRR..."
    "..RR..RR....RR..RR.."
    "..R....R....R....R.."
    "..R....R....R....R.."
    "..RR..RR....RR..RR.."
    "...RRRR......RRRR..."
    "...................."
    "....................";

/* a white question mark on a blue disc */
const char help_grid[] =
    "...................."
    "......BBBBBBBB......"
    ".....BbbbbbbbbB....."
    "...BBbbbbbbbbbbBB..."
    "...BbbbbwwwwbbbbB..."
    "..BbbbbwwwwwwbbbbB.."
    ".BbbbbwwbbbbwwbbbbB."
    ".BbbbbbbbbbbwwbbbbB."
    ".BbbbbbbbbbwwbbbbbB."
    ".BbbbbbbbbwwbbbbbbB."
    ".BbbbbbbbwwbbbbbbbB."
    ".BbbbbbbbwwbbbbbbbB."
    ".BbbbbbbbbbbbbbbbbB."
    ".BbbbbbbbwwbbbbbbbB."
    "..BbbbbbbwwbbbbbbB.."
    "...BbbbbbbbbbbbbB..."
    "...BBbbbbbbbbbbBB..."
    ".....BbbbbbbbbB....."
    "......BBBBBBBB......"
    "....................";

/* a blank page with a turned-down corner */
const char new_grid[] =
    "...................."
    "...kkkkkkkkkk......."
    "...kwwwwwwwwkk......"
    "...kwwwwwwwwksk....."
    "...kwwwwwwwwkssk...."
    "...kwwwwwwwwksssk..."
    "...kwwwwwwwwkkkkkk.."
    "...kwwwwwwwwwwwwwk.."
    "...kwwwwwwwwwwwwwk.."
    "...kwwwwwwwwwwwwwk.."
    "...kwwwwwwwwwwwwwk.."
    "...kwwwwwwwwwwwwwk.."
    "...kwwwwwwwwwwwwwk.."
    "...kwwwwwwwwwwwwwk.."
    "...kwwwwwwwwwwwwwk.."
    "...kwwwwwwwwwwwwwk.."
    "...kwwwwwwwwwwwwwk.."
    "...kwwwwwwwwwwwwwk.."
    "...kkkkkkkkkkkkkkk.."
    "....................";

/* a page under a magnifying glass */
const char preview_grid[] =
    ".kkkkkkkk..........."
    ".kwwwwwwkk.........."
    ".kwwwwwwksk........."
    ".kwwwwwwkssk........"
    ".kwwwwwwksssk......."
    ".kwwwwwwkkkkkk......"
    ".kwwwwwwwwwwwk......"
    ".kwwwwwwwwkkkkk....."
    ".kwggggggwkCCCkk...."
    ".kwwwwwwkkCCCCCkk..."
    ".kwgggggkCCCCCCCk..."
    ".kwwwwwwkCCCCCCCk..."
    ".kwgggggkCCCCCCCk..."
    ".kwwwwwwkkCCCCCkk..."
    ".kwggggggkkCCCkDD..."
    ".kwwwwwwwwkkkkDDDD.."
    ".kwwwwwwwwwwwk.DDD.."
    ".kkkkkkkkkkkkk..DDD."
    ".................D.."
    "....................";

/* a printer with a printed page */
const char print_grid[] =
    "...................."
    ".....kkkkkkkkkk....."
    ".....kwwwwwwwwk....."
    ".....kwwwwwwwwk....."
    ".....kwwwwwwwwk....."
    ".....kwwwwwwwwk....."
    ".kkkkkkkkkkkkkkkkkk."
    ".kllllllllllllllllk."
    ".kssssssssssssssssk."
    ".ksssssssssssssnnsk."
    ".kssssssssssssssssk."
    ".ksDDDDDDDDDDDDDDsk."
    ".ksskkkkkkkkkkkkssk."
    ".kggkwwwwwwwwwwkggk."
    ".kkkkwwwwwwwwwwkkkk."
    "....kwggggggggwk...."
    "....kwwwwwwwwwwk...."
    "....kwggggggwwwk...."
    "....kkkkkkkkkkkk...."
    "....................";

/* binoculars */
const char search_grid[] =
    "...................."
    "....kkk......kkk...."
    "....kgk......kgk...."
    "..kkkkkkk..kkkkkkk.."
    "..kDDDDDk..kDDDDDk.."
    "..kDDDDDk..kDDDDDk.."
    "..kDDDDDDkkDDDDDDk.."
    "..kDDDDDDDDDDDDDDk.."
    "..kDDDDDDDDDDDDDDk.."
    "..kDDDDDDDDDDDDDDk.."
    "..kDDDDDDkkDDDDDDk.."
    "..kDDDDDk..kDDDDDk.."
    "..kDwccDk..kDwccDk.."
    "..kccccck..kccccck.."
    "..kccccck..kccccck.."
    "...kccck....kccck..."
    "....kkk......kkk...."
    "...................."
    "...................."
    "....................";

/* an arrow curving back to the left */
const char undo_grid[] =
    "...................."
    "...................."
    "...................."
    "...................."
    "...................."
    ".........BBBBBB....."
    "........BbbbbbbB...."
    ".......BbbbbbbbbB..."
    "......BbbbBBBBbbbB.."
    "......BbbB....BbbB.."
    ".....BbbB......BbbB."
    ".BBBBbbbbBB....BbbB."
    "..BbbbbbbB.....BbbB."
    "...BbbbbB.....BbbB.."
    "....BbbB....BBBBBB.."
    ".....BB............."
    "...................."
    "...................."
    "...................."
    "....................";

/* a thick green arrow up */
const char greenup_grid[] =
    "...................."
    "...................."
    ".........NN........."
    "........NnnN........"
    ".......NnnnnN......."
    "......NnnnnnnN......"
    ".....NnnnnnnnnN....."
    "....NnnnnnnnnnnN...."
    "...NnnnnnnnnnnnnN..."
    "..NNNNnnnnnnnnNNNN.."
    "......NnnnnnnN......"
    "......NnnnnnnN......"
    "......NnnnnnnN......"
    "......NnnnnnnN......"
    "......NnnnnnnN......"
    "......NnnnnnnN......"
    "......NnnnnnnN......"
    "......NnnnnnnN......"
    "......NNNNNNNN......"
    "....................";

/* a red cross */
const char close_grid[] =
    "...................."
    "...................."
    "...R...........R...."
    "..RrR.........RrR..."
    "..RrrR.......RrrR..."
    "...RrrR.....RrrR...."
    "....RrrR...RrrR....."
    ".....RrrR.RrrR......"
    "......RrrRrrR......."
    ".......RrrrR........"
    ".......RrrrR........"
    "......RrrRrrR......."
    ".....RrrR.RrrR......"
    "....RrrR...RrrR....."
    "...RrrR.....RrrR...."
    "..RrrR.......RrrR..."
    "..RrR.........RrR..."
    "...R...........R...."
    "...................."
    "....................";

/* a triangle right */
const char play_grid[] =
    "...................."
    "...................."
    "...................."
    ".....k.............."
    ".....kk............."
    ".....kkkk..........."
    ".....kkkkk.........."
    ".....kkkkkkk........"
    ".....kkkkkkkk......."
    ".....kkkkkkkkkk....."
    ".....kkkkkkkkkk....."
    ".....kkkkkkkk......."
    ".....kkkkkkk........"
    ".....kkkkk.........."
    ".....kkkk..........."
    ".....kk............."
    ".....k.............."
    "...................."
    "...................."
    "....................";

/* a square */
const char stop_grid[] =
    "...................."
    "...................."
    "...................."
    "...................."
    "...................."
    ".....kkkkkkkkkk....."
    ".....kkkkkkkkkk....."
    ".....kkkkkkkkkk....."
    ".....kkkkkkkkkk....."
    ".....kkkkkkkkkk....."
    ".....kkkkkkkkkk....."
    ".....kkkkkkkkkk....."
    ".....kkkkkkkkkk....."
    ".....kkkkkkkkkk....."
    ".....kkkkkkkkkk....."
    "...................."
    "...................."
    "...................."
    "...................."
    "....................";

/* two bars */
const char pause_grid[] =
    "...................."
    "...................."
    "...................."
    "...................."
    ".....kkkk..kkkk....."
    ".....kkkk..kkkk....."
    ".....kkkk..kkkk....."
    ".....kkkk..kkkk....."
    ".....kkkk..kkkk....."
    ".....kkkk..kkkk....."
    ".....kkkk..kkkk....."
    ".....kkkk..kkkk....."
    ".....kkkk..kkkk....."
    ".....kkkk..kkkk....."
    ".....kkkk..kkkk....."
    ".....kkkk..kkkk....."
    "...................."
    "...................."
    "...................."
    "....................";

/* a triangle right to a bar */
const char next_grid[] =
    "...................."
    "...................."
    "...................."
    "...................."
    "...k.........kkk...."
    "...kk........kkk...."
    "...kkkk......kkk...."
    "...kkkkk.....kkk...."
    "...kkkkkkk...kkk...."
    "...kkkkkkkk..kkk...."
    "...kkkkkkkk..kkk...."
    "...kkkkkkk...kkk...."
    "...kkkkk.....kkk...."
    "...kkkk......kkk...."
    "...kk........kkk...."
    "...k.........kkk...."
    "...................."
    "...................."
    "...................."
    "....................";

/* two triangles right */
const char foward_grid[] =
    "...................."
    "...................."
    "...................."
    "...................."
    ".k........k........."
    ".kk.......kk........"
    ".kkkk.....kkkk......"
    ".kkkkk....kkkkk....."
    ".kkkkkkk..kkkkkkk..."
    ".kkkkkkkk.kkkkkkkk.."
    ".kkkkkkkk.kkkkkkkk.."
    ".kkkkkkk..kkkkkkk..."
    ".kkkkk....kkkkk....."
    ".kkkk.....kkkk......"
    ".kk.......kk........"
    ".k........k........."
    "...................."
    "...................."
    "...................."
    "....................";

/* 10 over an arrow right */
const char tenright_grid[] =
    "...................."
    "......kk...kkk......"
    ".....kkk..kk.kk....."
    "......kk..kk.kk....."
    "......kk..kk.kk....."
    "......kk..kk.kk....."
    "......kk..kk.kk....."
    ".....kkkk..kkk......"
    "...................."
    "...................."
    "...........B........"
    "...........BB......."
    "...........BbBB....."
    "..BBBBBBBBBbbbbB...."
    "..BbbbbbbbbbbbbbB..."
    "..BBBBBBBBBbbbbB...."
    "...........BbBB....."
    "...........BB......."
    "...........B........"
    "....................";

/* 1 over an arrow left */
const char oneleft_grid[] =
    "...................."
    ".........kk........."
    "........kkk........."
    ".........kk........."
    ".........kk........."
    ".........kk........."
    ".........kk........."
    "........kkkk........"
    "...................."
    "...................."
    "........B..........."
    ".......BB..........."
    ".....BBbB..........."
    "....BbbbbBBBBBBBBB.."
    "..BBbbbbbbbbbbbbbB.."
    "....BbbbbBBBBBBBBB.."
    ".....BBbB..........."
    ".......BB..........."
    "........B..........."
    "....................";

/* 10 over an arrow left */
const char tenleft_grid[] =
    "...................."
    "......kk...kkk......"
    ".....kkk..kk.kk....."
    "......kk..kk.kk....."
    "......kk..kk.kk....."
    "......kk..kk.kk....."
    "......kk..kk.kk....."
    ".....kkkk..kkk......"
    "...................."
    "...................."
    "........B..........."
    ".......BB..........."
    ".....BBbB..........."
    "....BbbbbBBBBBBBBB.."
    "..BBbbbbbbbbbbbbbB.."
    "....BbbbbBBBBBBBBB.."
    ".....BBbB..........."
    ".......BB..........."
    "........B..........."
    "....................";

/* 1 over an arrow right */
const char oneright_grid[] =
    "...................."
    ".........kk........."
    "........kkk........."
    ".........kk........."
    ".........kk........."
    ".........kk........."
    ".........kk........."
    "........kkkk........"
    "...................."
    "...................."
    "...........B........"
    "...........BB......."
    "...........BbBB....."
    "..BBBBBBBBBbbbbB...."
    "..BbbbbbbbbbbbbbB..."
    "..BBBBBBBBBbbbbB...."
    "...........BbBB....."
    "...........BB......."
    "...........B........"
    "....................";

/* three axes: x red, y green, z blue */
const char axis_grid[] =
    "...................."
    "......N............."
    ".....NNN............"
    "....NNNN............"
    "....NNNNN..........."
    "......N............."
    "......N............."
    "......N............."
    "......N............."
    "......N............."
    "......N............."
    "......N........r...."
    "......N........rrr.."
    "......krrrrrrrrrrrr."
    ".....b.........rrr.."
    "....b..........r...."
    "b..b................"
    "bbb................."
    "bbb................."
    "....................";

/* a square pushed out to the corners */
const char fit_grid[] =
    "kkkkk..........kkkkk"
    "kkkkk..........kkkkk"
    "kk................kk"
    "kk................kk"
    "kk..bbb......bbb..kk"
    "....bb........bb...."
    "....b.b......b.b...."
    ".......BBBBBB......."
    ".......BccccB......."
    ".......BccccB......."
    ".......BccccB......."
    ".......BccccB......."
    ".......BBBBBB......."
    "....b.b......b.b...."
    "....bb........bb...."
    "kk..bbb......bbb..kk"
    "kk................kk"
    "kk................kk"
    "kkkkk..........kkkkk"
    "kkkkk..........kkkkk";

/* a shaded cube */
const char cube_grid[] =
    "...................."
    "...................."
    "........BBBB........"
    "......BBCCCCBB......"
    "....BBCCCCCCCCBB...."
    "..BBCCCCCCCCCCCCBB.."
    ".BBBCCCCCCCCCCCCBBB."
    ".BcBBBCCCCCCCCBBbbB."
    ".BcccBBBCCCCBBbbbbB."
    ".BcccccBBBBBbbbbbbB."
    ".BcccccccBbbbbbbbbB."
    ".BcccccccBbbbbbbbbB."
    ".BcccccccBbbbbbbbbB."
    ".BcccccccBbbbbbbbbB."
    ".BcccccccBbbbbbbbbB."
    "..BBcccccBbbbbbbBB.."
    "....BBcccBbbbbBB...."
    "......BBcBbbBB......"
    "........BBBB........"
    "....................";

/* the x and y axes round a plane */
const char xy_grid[] =
    "...N...N.N.........."
    "..NNN..N.N.........."
    ".NNNN...N..........."
    ".NNNNN..N..........."
    "...N....N..........."
    "...N................"
    "...N..cccccccc......"
    "...N..cCCCCCCc......"
    "...N..cCCCCCCc......"
    "...N..cCCCCCCc..r.r."
    "...N..cCCCCCCc..r.r."
    "...N..cCCCCCCc...r.."
    "...N..cCCCCCCc..r.r."
    "...N..cccccccc..r.r."
    "...N...........r...."
    "...N...........rrr.."
    "...Nrrrrrrrrrrrrrrr."
    "...............rrr.."
    "...............r...."
    "....................";

/* the x and z axes */
const char xz_grid[] =
    "...b...bbb.........."
    "..bbb....b.........."
    ".bbbb...b..........."
    ".bbbbb.b............"
    "...b...bbb.........."
    "...b................"
    "...b..cccccccc......"
    "...b..cCCCCCCc......"
    "...b..cCCCCCCc......"
    "...b..cCCCCCCc..r.r."
    "...b..cCCCCCCc..r.r."
    "...b..cCCCCCCc...r.."
    "...b..cCCCCCCc..r.r."
    "...b..cccccccc..r.r."
    "...b...........r...."
    "...b...........rrr.."
    "...brrrrrrrrrrrrrrr."
    "...............rrr.."
    "...............r...."
    "....................";

/* the y and z axes */
const char yz_grid[] =
    "...b...bbb.........."
    "..bbb....b.........."
    ".bbbb...b..........."
    ".bbbbb.b............"
    "...b...bbb.........."
    "...b................"
    "...b..cccccccc......"
    "...b..cCCCCCCc......"
    "...b..cCCCCCCc......"
    "...b..cCCCCCCc..N.N."
    "...b..cCCCCCCc..N.N."
    "...b..cCCCCCCc...N.."
    "...b..cCCCCCCc...N.."
    "...b..cccccccc...N.."
    "...b...........N...."
    "...b...........NNN.."
    "...bNNNNNNNNNNNNNNN."
    "...............NNN.."
    "...............N...."
    "....................";

/* a magnifying glass */
const char zoom_grid[] =
    "...................."
    ".......kkk.........."
    ".....kkkkkkk........"
    "...kkkCCCCCkkk......"
    "...kkwCCCCCCkk......"
    "..kkwCCCCCCCCkk....."
    "..kCCCCCCCCCCCk....."
    ".kkCCCCCCCCCCCkk...."
    ".kkCCCCCCCCCCCkk...."
    ".kkCCCCCCCCCCCkk...."
    "..kCCCCCCCCCCCk....."
    "..kkCCCCCCCCCkk....."
    "...kkCCCCCCCkD......"
    "...kkkCCCCCkDDD....."
    ".....kkkkkkkDDDD...."
    ".......kkk...DDDD..."
    "..............DDDD.."
    "...............DDDD."
    "................DDD."
    ".................D..";

/* a magnifying glass with a minus */
const char zoomout_grid[] =
    "...................."
    ".......kkk.........."
    ".....kkkkkkk........"
    "...kkkCCCCCkkk......"
    "...kkwCCCCCCkk......"
    "..kkwCCCCCCCCkk....."
    "..kCCCCCCCCCCCk....."
    ".kkCCBBBBBBBCCkk...."
    ".kkCCBBBBBBBCCkk...."
    ".kkCCBBBBBBBCCkk...."
    "..kCCCCCCCCCCCk....."
    "..kkCCCCCCCCCkk....."
    "...kkCCCCCCCkD......"
    "...kkkCCCCCkDDD....."
    ".....kkkkkkkDDDD...."
    ".......kkk...DDDD..."
    "..............DDDD.."
    "...............DDDD."
    "................DDD."
    ".................D..";

/* a magnifying glass with a plus */
const char zoomin_grid[] =
    "...................."
    ".......kkk.........."
    ".....kkkkkkk........"
    "...kkkCCCCCkkk......"
    "...kkwCCCCCCkk......"
    "..kkwCCBBBCCCkk....."
    "..kCCCCBBBCCCCk....."
    ".kkCCBBBBBBBCCkk...."
    ".kkCCBBBBBBBCCkk...."
    ".kkCCBBBBBBBCCkk...."
    "..kCCCCBBBCCCCk....."
    "..kkCCCBBBCCCkk....."
    "...kkCCCCCCCkD......"
    "...kkkCCCCCkDDD....."
    ".....kkkkkkkDDDD...."
    ".......kkk...DDDD..."
    "..............DDDD.."
    "...............DDDD."
    "................DDD."
    ".................D..";

/* a magnifying glass reading 1:1 */
const char nozoom_grid[] =
    "...................."
    ".......kkk.........."
    ".....kkkkkkk........"
    "...kkkCCCCCkkk......"
    "...kkwCCCCCCkk......"
    "..kkwCCCCCCCCkk....."
    "..kCCCBCCCCBCCk....."
    ".kkCCBBCBCBBCCkk...."
    ".kkCCCBCCCCBCCkk...."
    ".kkCCCBCBCCBCCkk...."
    "..kCCCBCCCCBCCk....."
    "..kkCCCCCCCCCkk....."
    "...kkCCCCCCCkD......"
    "...kkkCCCCCkDDD....."
    ".....kkkkkkkDDDD...."
    ".......kkk...DDDD..."
    "..............DDDD.."
    "...............DDDD."
    "................DDD."
    ".................D..";

/* a gear wheel */
const char configure_grid[] =
    ".........kk........."
    "........kggk........"
    "....k...kggk...k...."
    "...kgk.kggggk.kgk..."
    "..kgggkggggggkgggk.."
    "...kggggggggggggk..."
    "....kggggggggggk...."
    "...kggggkkkkggggk..."
    ".kkggggk....kggggkk."
    "kggggggk....kggggggk"
    "kggggggk....kggggggk"
    ".kkggggk....kggggkk."
    "...kggggkkkkggggk..."
    "....kggggggggggk...."
    "...kggggggggggggk..."
    "..kgggkggggggkgggk.."
    "...kgk.kggggk.kgk..."
    "....k...kggk...k...."
    "........kggk........"
    ".........kk.........";

/* a strip of film */
const char video_grid[] =
    "........................"
    "........................"
    "kkkkkkkkkkkkkkkkkkkkkkkk"
    "kwwkkwwkkwwkkwwkkwwkkwwk"
    "kwwkkwwkkwwkkwwkkwwkkwwk"
    "kkkkkkkkkkkkkkkkkkkkkkkk"
    "kkccccccccckkccccccccckk"
    "kkccccycccckkccccycccckk"
    "kkcccyyyccckkcccyyyccckk"
    "kkccccycccckkccccycccckk"
    "kkccccccccckkccccccccckk"
    "kknnnnnnnnnkknnnnnnnnnkk"
    "kknnnnnnnnnkknnnnnnnnnkk"
    "kknnnnnnnnnkknnnnnnnnnkk"
    "kkkkkkkkkkkkkkkkkkkkkkkk"
    "kwwkkwwkkwwkkwwkkwwkkwwk"
    "kwwkkwwkkwwkkwwkkwwkkwwk"
    "kkkkkkkkkkkkkkkkkkkkkkkk"
    "........................"
    "........................";

}  // namespace

// Position in this table is the registration order, so inserting or reordering entries shifts
// every later picture. Entries that share a grid differ only in their Turn argument: REDO mirrors
// undo_grid, GREENRIGHT, GREENLEFT and GREENDOWN turn greenup_grid by a quarter, three quarters
// and a half, and PLAYBACKWARD, PREVIOUS and REWIND mirror play_grid, next_grid and foward_grid.
// The template arguments match each grid's columns and rows, which is why VIDEO alone uses 24 by
// 20. An edited grid needs its arguments to match its new size.
const StockPicture button_pictures[] = {
    stock_picture<20, 20>("ZAM_IMGBUT_TEXT", text_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_OPEN", open_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_SAVE", save_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_CASCADE", cascade_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_TILE", tile_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_NEWSPRITE", newsprite_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_PASTE", paste_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_CLOSEALL", closeall_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_COPY", copy_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_CUT", cut_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_HELP", help_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_NEW", new_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_PREVIEW", preview_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_PRINT", print_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_REDO", undo_grid, Turn::mirror),
    stock_picture<20, 20>("ZAM_IMGBUT_SEARCH", search_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_UNDO", undo_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_GREENUP", greenup_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_GREENRIGHT", greenup_grid, Turn::quarter),
    stock_picture<20, 20>("ZAM_IMGBUT_GREENLEFT", greenup_grid, Turn::three_quarters),
    stock_picture<20, 20>("ZAM_IMGBUT_GREENDOWN", greenup_grid, Turn::half),
    stock_picture<20, 20>("ZAM_IMGBUT_CLOSE", close_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_PLAY", play_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_STOP", stop_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_PAUSE", pause_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_NEXT", next_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_PLAYBACKWARD", play_grid, Turn::mirror),
    stock_picture<20, 20>("ZAM_IMGBUT_PREVIOUS", next_grid, Turn::mirror),
    stock_picture<20, 20>("ZAM_IMGBUT_REWIND", foward_grid, Turn::mirror),
    stock_picture<20, 20>("ZAM_IMGBUT_FOWARD", foward_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_TENRIGHT", tenright_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_ONELEFT", oneleft_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_TENLEFT", tenleft_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_ONERIGHT", oneright_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_AXIS", axis_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_FIT", fit_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_CUBE", cube_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_XY", xy_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_XZ", xz_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_YZ", yz_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_ZOOM", zoom_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_ZOOMOUT", zoomout_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_ZOOMIN", zoomin_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_NOZOOM", nozoom_grid),
    stock_picture<20, 20>("ZAM_IMGBUT_CONFIGURE", configure_grid),
    stock_picture<24, 20>("ZAM_IMGBUT_VIDEO", video_grid),
};

// Computed from the array's size, so it follows any edit to the table, and it is 46 with the
// entries as listed.
const size_t button_picture_count = sizeof button_pictures / sizeof button_pictures[0];
