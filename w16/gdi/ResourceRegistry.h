// The program's resources, registered by name, and the images they hold.
#pragma once

#include <w16/resource.h>

#include <optional>
#include <span>

#include "gdi/Xpm.h"

namespace w16 {

// The parsed image of a registered resource; nullopt when there is none of that name or
// its XPM is malformed.
std::optional<XpmImage> FindResourceImage(ResourceType type, LPCSTR name);

// The bytes of a registered binary resource; nullopt when there is none of that name.
std::optional<std::span<const BYTE>> FindResourceData(ResourceType type, LPCSTR name);

// The shared icon or cursor already made from a resource, 0 if none yet; and storing it.
HICON SharedIconOf(ResourceType type, LPCSTR name);
void SetSharedIcon(ResourceType type, LPCSTR name, HICON icon);

}  // namespace w16
