#pragma once
// Song-style furniture: couch bed, altar table, incense stand, official's
// chair, curio shelf and the pendant paper lamp (z = 0 the bottom of its
// shade, z = h the ceiling).

#include "furgen/kernel.h"

namespace orvu::furgen {

inline constexpr Rgb C_SONG{122, 90, 58};
inline constexpr Rgb C_SONG_L{158, 120, 78};
inline constexpr Rgb C_SONG_MAT{206, 196, 176};
inline constexpr Rgb C_SONG_PAPER{250, 241, 222};

// Appends four square legs of side t, their outer faces `inset` inside the
// rectangle +-hw by +-hd, in the order (-,-), (-,+), (+,-), (+,+).
Faces& _song_legs(Faces& legs, double hw, double hd, double z0, double z1, double t = 44.0,
                  double inset = 10.0);

// Every height is fixed (back board top at 720); h is not used.
Groups song_luohan_bed(double w = 2000.0, double l = 900.0, double h = 780.0);
// Raised ends stand 120 beyond each end and 62 above the top.
Groups song_altar_table(double w = 1800.0, double l = 420.0, double h = 850.0);
Groups song_incense_stand(double w = 420.0, double l = 420.0, double h = 880.0);
Groups song_official_chair(double w = 580.0, double l = 540.0, double h = 980.0);
// Columns narrower than 60 carry no shelves.
Groups song_curio_shelf(double w = 1200.0, double l = 340.0, double h = 1900.0);
Groups song_paper_lamp(double w = 380.0, double l = 380.0, double h = 760.0);

}  // namespace orvu::furgen
