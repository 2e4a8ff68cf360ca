// CImage: one decoded map picture with its view state.
#pragma once

class CImage {
 public:
  CImage() = default;
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;
};
