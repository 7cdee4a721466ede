#pragma once
// Image preparation of the colour-pick detector: the underlay as an owned
// RGB array, contrast stretching of faint scans, and the dominant stroke
// width of an ink mask.

#include <opencv2/core.hpp>

#include <QImage>

#include <optional>

namespace orvu::bg_detect {

// Height x width x 3 bytes (red, green, blue), transparency drawn over
// white; none for a missing, null, empty or unreadable image.
std::optional<cv::Mat> _rgb(const QImage* img);
// The input itself, or a stretched copy when its grey range is faint.
cv::Mat _auto_contrast(const cv::Mat& rgb);
// Dominant stroke width in pixels of the mask; 0.0 when it cannot be told.
double _thick_ref(const cv::Mat& ink, double min_px = 4.0);
// Percentile q (0..100) of 8-bit values with linear interpolation.
double _percentile_u8(const cv::Mat& grey, double q);

}  // namespace orvu::bg_detect
