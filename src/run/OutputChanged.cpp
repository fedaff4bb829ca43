#include "OutputChanged.h"

namespace lotmend::run {

EOutputChanged::EOutputChanged(const std::filesystem::path& path)
    : EInOutError(kWriteFault, "ファイル \"" + FullPathText(path) +
                                   "\" は実行を始めた後に作られたか置き換えられたため、書き込み"
                                   "ませんでした") {}

}  // namespace lotmend::run
