// The program's bitmaps, cursors and icon, registered under their resource names.
#include <w16/windows.h>

#include "res/appicon.xpm"
#include "res/btndn.xpm"
#include "res/btnup.xpm"
#include "res/btnuprun.xpm"
#include "res/del.xpm"
#include "res/move.xpm"

W16_RESOURCE(kBitmap, "BTNUP", btnup_xpm);
W16_RESOURCE(kBitmap, "BTNDN", btndn_xpm);
W16_RESOURCE(kBitmap, "BTNUPRUN", btnuprun_xpm);
W16_RESOURCE(kCursor, "MOVE", move_xpm);
W16_RESOURCE(kCursor, "DEL", del_xpm);
W16_RESOURCE(kIcon, "APPICON", appicon_xpm);
