#pragma once
// The library's own kinds of field (StringField, NumericField, ChoiceField): a Field whose rules
// live in a core of the library, the same that VARLOSTR and VARLONUM run. A kind of a program's
// own derives from Field, not from this.

#include <memory>
#include <string>
#include <string_view>

#include <maskfield/field/field.hpp>

namespace maskfield {

class FieldCore;

class CoreField : public Field {
 public:
  void ViewInto(FieldView& view) const override;
  void RestingViewInto(FieldView& view) const override;
  int width() const override;
  std::string Text() const override;
  std::string Shown() const override;
  std::string mask() const override { return mask_; }

 protected:
  CoreField(std::string mask, FieldOptions options, std::unique_ptr<FieldCore> core,
            ExitKeys exit_keys);
  CoreField(CoreField&&) noexcept;
  CoreField& operator=(CoreField&&) noexcept;
  ~CoreField() override;

  KeyOutcome OnKey(const Key& key) override;
  KeyOutcome OnClick(int offset) override;
  void OnResume() override;
  void OnReenter() override;
  void OnExitKeys(ExitKeys keys) override;
  const FieldCore& core() const { return *core_; }

 private:
  std::string mask_;  // as given
  std::unique_ptr<FieldCore> core_;
};

}  // namespace maskfield
