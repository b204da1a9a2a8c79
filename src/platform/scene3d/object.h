#pragma once
// Root of the scene's object types. ClassName() gives the exact name that
// callers compare to tell objects apart (each class overrides it).

#include <string_view>

namespace lumira {

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  virtual std::string_view ClassName() const { return "TObject"; }
};

}  // namespace lumira
