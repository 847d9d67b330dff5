// Everything the program may call of the platform.
#pragma once

#include <w16/commdlg.h>
#include <w16/ctl3d.h>
#include <w16/dde.h>
#include <w16/gdi.h>
#include <w16/help.h>
#include <w16/kernel.h>
#include <w16/shell.h>
#include <w16/types.h>
#include <w16/user.h>
