// USER: windows, messages, input, painting, menus, controls, dialogs' constants and system metrics.
#pragma once

#include <w16/types.h>
#include <w16/user/caret.h>
#include <w16/user/combobox.h>
#include <w16/user/controls.h>
#include <w16/user/dialog.h>
#include <w16/user/edit.h>
#include <w16/user/input.h>
#include <w16/user/listbox.h>
#include <w16/user/menu.h>
#include <w16/user/messages.h>
#include <w16/user/metrics.h>
#include <w16/user/paint.h>
#include <w16/user/queue.h>
#include <w16/user/rect.h>
#include <w16/user/scrollbar.h>
#include <w16/user/session.h>
#include <w16/user/static.h>
#include <w16/user/tooltip.h>
#include <w16/user/window.h>
