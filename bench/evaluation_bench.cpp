// The evaluation of a full-size measurement: 32 amplitude × 32 frequency × 8 wind classes,
// with the rainflow matrix. Target: well under 0.5 ms per evaluation.

#include "evaluation/Lifetime.h"

#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace talvero;

int main() {
    SettingTyp setup;
    setup.SWVersion = 42;
    setup.HasWind = true;
    // limits[0] is the class count, limits[1] the lowest bound, limits[k + 2] the upper bound of
    // class k and limits[2] the highest bound; 32 classes from 0 in steps of 25 give upper bounds
    // 25 to 800, so limits[2] is 800.
    auto fill = [](ClassLimits& limits, int n, int lowest, int step) {
        limits[0] = n;
        limits[1] = lowest;
        for (int k = 1; k <= n; ++k)
            limits[k + 2] = lowest + k * step;
        limits[2] = limits[n + 2];
    };
    fill(setup.AmpliClasses, 32, 0, 25);
    fill(setup.FreqClasses, 32, 5, 5);
    fill(setup.WindClasses, 8, 0, 2);

    // Kept on the heap, as the PV array alone holds 32×32×8 counts.
    auto original = std::make_unique<MeasurementData>();
    original->FirstMeas = 46000;
    original->LastMeas = 46030;
    // Counts fall with the amplitude class: class 0 holds 32,000 plus j and w, class 31 holds
    // 1,000 plus j and w.
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            for (int w = 0; w < 8; ++w)
                original->PV[i][j][w] = 1000u * (32 - i) + j + w;
    // The rainflow counts step by 5,000 per class: class 0 holds 160,000 plus w.
    for (int i = 0; i < 32; ++i)
        for (int w = 0; w < 8; ++w)
            original->RF[i][w] = 5000u * (32 - i) + w;

    EvaluationInput input;
    input.Evals.Use = 16; // strand data, rainflow
    input.Evals.Dout = 3.5;
    input.Materials = {{1, QStringLiteral("Aluminium"), 69000},
                       {2, QStringLiteral("Steel"), 207000}};
    input.Layers = {{1, 3.5, 2}, {6, 3.5, 2}, {12, 3.5, 1}, {18, 3.5, 1}};

    // One result on the heap, overwritten in each round.
    auto data = std::make_unique<EvaluationResult>();
    const int rounds = 2000;
    std::vector<double> micros;
    micros.reserve(rounds);
    EvaluationStatus status;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        *data = Evaluate(setup, *original, input, true);
        // The status is copied inside the timed span, so that copy counts toward each run.
        status = data->Status;
        const auto stop = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }
    // After sorting 2,000 runs, the median is index 1,000, the 95% figure index 1,900 and the
    // maximum the last.
    std::sort(micros.begin(), micros.end());
    std::printf("Evaluate 32x32x8 with rainflow (%d runs): median %.1f us, 95%% %.1f us, "
                "max %.1f us (target < 500 us)\n",
                rounds, micros[rounds / 2], micros[rounds * 95 / 100], micros.back());
    // The last run's figures are printed with the timing, so a setup that does not compute shows
    // its reason.
    std::printf("factor %.3f, lifetime PV %.3g years, RF %.3g years, computable %s\n",
                data->Conductor.Factor, data->LifetimePV, data->LifetimeRF,
                status.Computable ? "yes" : qPrintable(status.Reason));
    return 0;
}
