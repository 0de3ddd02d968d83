#include "platform/ui/layout_inputs.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace eng {

void LayoutInputs::String(const std::string& s) {
  // Assigned into the strings of the last reading, which keep their room.
  if (_textCount < _texts.size())
    _texts[_textCount] = s;
  else
    _texts.push_back(s);
  ++_textCount;
}

// What layout::Run asks of an object when it measures it (see Reported in layout_group.cpp).
void LayoutInputs::ReadObject(const RectTransform& rect) {
  const LayoutElement* le = rect.ownLayoutElement();
  Flag(le && le->enabled());
  if (le && le->enabled()) {
    for (float v : {le->minWidth, le->minHeight, le->preferredWidth, le->preferredHeight, le->flexibleWidth, le->flexibleHeight})
      Number(v);
    Flag(le->ignoreLayout);
  }
  // Texts and pictures are graphics, which the rectangle remembers; every one is read (the layout
  // asks the first enabled text, else the first enabled picture).
  rect.AnyOwnGraphic([&](const Graphic& g) {
    Component* c = const_cast<Graphic*>(&g);
    if (const Text* t = GameObject::As<Text>(c)) {
      Flag(t->enabled());
      String(t->text);
      String(t->font);
      Number(t->fontSize);
      Number(t->lineSpacing);
      Flag(t->bold);
      Flag(t->wrap);
      Flag(t->richText);
    } else if (const Image* img = GameObject::As<Image>(c)) {
      Flag(img->enabled());
      Flag(img->sprite.valid());
      const Vector2 native = img->NativeSize();
      Number(native.x);
      Number(native.y);
    }
    return false;
  });
}

void LayoutInputs::Read(const std::vector<RectTransform*>& nodes, std::uint64_t treeVersion) {
  _valid = true;
  _treeVersion = treeVersion;
  _rectVersion = RectTransform::layoutVersion();
  _numbers.clear();
  _textCount = 0;
  for (const RectTransform* node : nodes) {
    ReadObject(*node);
    if (const LayoutGroup* g = node->ownLayoutGroup()) {
      Flag(g->enabled());
      Flag(g->vertical());
      for (float v : {g->padding.left, g->padding.right, g->padding.top, g->padding.bottom, g->spacing}) Number(v);
      Number(static_cast<float>(g->childAlignment));
      for (bool b : {g->childControlWidth, g->childControlHeight, g->childForceExpandWidth, g->childForceExpandHeight}) Flag(b);
    }
    if (const ContentSizeFitter* f = node->ownFitter()) {
      Flag(f->enabled());
      Number(static_cast<float>(f->horizontalFit));
      Number(static_cast<float>(f->verticalFit));
    }
    // The children a group places: where they stand (code or a tween may have moved them) and
    // what they report.
    for (const GameObject* ch : node->gameObject().children()) {
      const RectTransform* r = RectTransform::Of(*ch);
      if (!r) continue;
      const Vector3& p = ch->transform().localPosition();
      Number(p.x);
      Number(p.y);
      ReadObject(*r);
    }
  }
}

bool LayoutInputs::operator==(const LayoutInputs& other) const {
  return _valid && other._valid && _treeVersion == other._treeVersion && _rectVersion == other._rectVersion &&
         _numbers == other._numbers && _textCount == other._textCount &&
         std::equal(_texts.begin(), _texts.begin() + static_cast<std::ptrdiff_t>(_textCount), other._texts.begin());
}

void LayoutInputs::Swap(LayoutInputs& other) noexcept {
  std::swap(_valid, other._valid);
  std::swap(_treeVersion, other._treeVersion);
  std::swap(_rectVersion, other._rectVersion);
  _numbers.swap(other._numbers);
  _texts.swap(other._texts);
  std::swap(_textCount, other._textCount);
}

}  // namespace eng
