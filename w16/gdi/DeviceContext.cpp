#include "gdi/DeviceContext.h"

#include "gdi/GdiHandles.h"

namespace w16 {
namespace {

GdiObject* ObjectOf(HANDLE handle) {
  return handle ? GdiTable().Find(handle) : nullptr;
}

DcAttributes DefaultAttributes(bool memory) {
  DcAttributes attributes;
  attributes.pen = GetStockObject(BLACK_PEN);
  attributes.brush = GetStockObject(WHITE_BRUSH);
  attributes.font = GetStockObject(SYSTEM_FONT);
  attributes.bitmap = memory ? StockBitmap() : 0;
  return attributes;
}

}  // namespace

DeviceContext::DeviceContext(Surface* surface, POINT origin, const Region& clip)
    : GdiObject(GdiKind::kDC),
      surface_(surface),
      origin_(origin),
      systemClip_(clip),
      attributes_(DefaultAttributes(false)) {
  Adopt(attributes_);
}

DeviceContext::DeviceContext()
    : GdiObject(GdiKind::kDC),
      surface_(nullptr),
      origin_{0, 0},
      attributes_(DefaultAttributes(true)) {
  Adopt(attributes_);
}

DeviceContext::~DeviceContext() {
  Release(attributes_);
  for (DcAttributes& saved : saved_) Release(saved);
}

Surface& DeviceContext::Target() const {
  if (surface_) return *surface_;
  return FindBitmap(attributes_.bitmap)->surface;
}

SIZE DeviceContext::DeviceSize() const {
  if (deviceSize_) return *deviceSize_;
  const Surface& target = Target();
  return SIZE{target.Width(), target.Height()};
}

bool DeviceContext::IsMonochrome() const {
  return IsMemory() && FindBitmap(attributes_.bitmap)->monochrome;
}

HGDIOBJ DeviceContext::Select(HGDIOBJ handle) {
  GdiObject* object = ObjectOf(handle);
  if (!object) return 0;
  HANDLE* slot = nullptr;
  switch (object->Kind()) {
    case GdiKind::kPen:
      slot = &attributes_.pen;
      break;
    case GdiKind::kBrush:
      slot = &attributes_.brush;
      break;
    case GdiKind::kFont:
      slot = &attributes_.font;
      break;
    case GdiKind::kBitmap:
      if (!IsMemory()) return 0;
      if (attributes_.bitmap == handle) return handle;
      // A bitmap is in at most one DC at a time; the stock bitmap is in every new one.
      if (object->Selections() > 0 && !object->IsStock()) return 0;
      slot = &attributes_.bitmap;
      clip_.reset();
      break;
    case GdiKind::kDC:
      return 0;
  }
  const HGDIOBJ previous = *slot;
  object->AddSelection();
  if (GdiObject* old = ObjectOf(previous)) old->RemoveSelection();
  *slot = handle;
  return previous;
}

const Region& DeviceContext::Clip() const {
  const Surface& target = Target();
  if (!clip_ || clipWidth_ != target.Width() || clipHeight_ != target.Height()) {
    clipWidth_ = target.Width();
    clipHeight_ = target.Height();
    Region clip(RECT{0, 0, clipWidth_, clipHeight_});
    if (!IsMemory()) clip.Intersect(systemClip_);
    if (attributes_.appClip) clip.Intersect(*attributes_.appClip);
    clip_ = std::move(clip);
  }
  return *clip_;
}

void DeviceContext::SetSystemClip(const Region& clip) {
  systemClip_ = clip;
  clip_.reset();
}

void DeviceContext::SetAppClip(std::optional<Region> clip) {
  attributes_.appClip = std::move(clip);
  clip_.reset();
}

int DeviceContext::Save() {
  saved_.push_back(attributes_);
  Adopt(saved_.back());
  return int(saved_.size());
}

bool DeviceContext::Restore(int saved) {
  const int count = int(saved_.size());
  const int level = saved < 0 ? count + 1 + saved : saved;
  if (level < 1 || level > count) return false;
  Release(attributes_);
  attributes_ = std::move(saved_[std::size_t(level - 1)]);
  for (std::size_t i = std::size_t(level); i < saved_.size(); ++i) Release(saved_[i]);
  saved_.resize(std::size_t(level - 1));
  clip_.reset();
  return true;
}

uint32_t DeviceContext::PixelOf(COLORREF color) const {
  const uint32_t argb = ArgbOf(color);
  return IsMonochrome() ? MonochromeOf(argb) : argb;
}

void DeviceContext::Adopt(DcAttributes& attributes) {
  for (HANDLE h : {attributes.pen, attributes.brush, attributes.font, attributes.bitmap})
    if (GdiObject* object = ObjectOf(h)) object->AddSelection();
}

void DeviceContext::Release(DcAttributes& attributes) {
  for (HANDLE h : {attributes.pen, attributes.brush, attributes.font, attributes.bitmap})
    if (GdiObject* object = ObjectOf(h)) object->RemoveSelection();
}

DeviceContext* FindDC(HDC dc) {
  return FindGdi<DeviceContext>(dc, GdiKind::kDC);
}

}  // namespace w16
