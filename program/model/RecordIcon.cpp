#include "model/RecordIcon.h"

HICON IconOfFile(HINSTANCE instance, LPCSTR iconFile, int iconIndex) {
  const UINT count = iconFile[0] ? UINT(ExtractIcon(instance, iconFile, UINT(-1))) : 0;
  HICON icon = 0;
  if (count != 0) {
    if (iconIndex >= 0 && iconIndex < count)
      icon = ExtractIcon(instance, iconFile, UINT(iconIndex));
  } else {
    icon = ExtractIcon(instance, "PROGMAN.EXE", 6);
  }
  return icon ? icon : LoadIcon(0, IDI_APPLICATION);
}

HICON IconOfRecord(HINSTANCE instance, const ButtonRecord& record) {
  return IconOfFile(instance, record.iconfile[0] ? record.iconfile : record.cmdline,
                    record.iconidx);
}
