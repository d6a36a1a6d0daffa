// Creates every window of the program once, in start-up order, and destroys them at the end.
#pragma once

// Main window first (its creation reads the settings and the command line), then the others.
void CreateWindows();
void DestroyWindows();
