#pragma once

// The FFT-window kinds: what the time-history spectrum is weighted with, what the
// "&FFT-Window" menu chooses and what the settings value "WindowType" stores.

namespace talvero {

// In the order of the menu and of the settings value.
enum class FftWindow { None = 0, Parzen = 1, Hanning = 2, Welch = 3, Hamming = 4 };

// A kind read from the settings; anything outside 0..4 is Hamming, the program's default.
constexpr FftWindow FftWindowFromInt(int kind) {
    return kind >= 0 && kind <= 4 ? static_cast<FftWindow>(kind) : FftWindow::Hamming;
}

} // namespace talvero
