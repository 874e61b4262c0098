// The GLUT input callbacks: each hands its event to the controls, then asks
// for a frame or ends the program as the controls decide.
#pragma once

void handleKey(unsigned char key, int x, int y);
void handleSpecialKey(int key, int x, int y);
void handleMouseButton(int button, int state, int x, int y);
void handleMouseMotion(int x, int y);

// Registers them in this order: keyboard, mouse, motion, special.
void registerInputCallbacks();
