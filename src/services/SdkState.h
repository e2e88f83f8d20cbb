#pragma once

// What the ad manager does once the ad service is initialised: nothing (`Integration`), set up
// the three formats and open the mediation debugger (`Test`), or set them up only (`Release`).
enum class SdkState { Integration = 0, Test = 1, Release = 2 };
