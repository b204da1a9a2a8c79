/*
 * Wires material sources to their textures and to the links that meshes hold. A texture change
 * calls the owning source's Changed, and a link subscribes again each time its source is replaced.
 */
#include "platform/scene3d/material.h"

namespace lumira {

TMaterialSource::~TMaterialSource() { freed_.Notify(); }

TMaterialTexture::TMaterialTexture(std::function<void()> onChange)
    : subscription_(bitmap_.Changes().Subscribe(std::move(onChange))) {}

TLightMaterialSource::TLightMaterialSource() : texture_([this] { Changed(); }) {}

TTextureMaterialSource::TTextureMaterialSource() : texture_([this] { Changed(); }) {}

bool TMaterialLink::Set(TMaterialSource* source) {
  if (source == source_) return false;
  // The old subscriptions are dropped before source_ changes, so the previous source can no longer
  // reach this link.
  changed_.Reset();
  freed_.Reset();
  source_ = source;
  if (source_) {
    changed_ = source_->Changes().Subscribe([this] {
      if (onChange_) onChange_();
    });
    freed_ = source_->FreeNotifications().Subscribe([this] { Unlink(); });
  }
  return true;
}

void TMaterialLink::Unlink() {
  source_ = nullptr;
  changed_.Reset();
  freed_.Reset();
  if (onChange_) onChange_();
}

}  // namespace lumira
