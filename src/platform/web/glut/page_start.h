// Where the page around the program starts its own code (its panel, say):
// GLUT calls startPage once, from glutInit, before the program has a window
// or any of its callbacks runs. The page's program defines it, as it defines
// main.
#pragma once

void startPage();
