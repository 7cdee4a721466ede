#pragma once
// Generators of beds, the smart toilet, curtains, the venetian blind and rugs,
// with the deterministic hash and pile field that rugs and book rows share.

#include "furgen/kernel.h"

namespace orvu::furgen {

Groups single_bed(double w = 1000.0, double l = 2000.0, double h = 1050.0);
Groups double_bed(double w = 1800.0, double l = 2000.0, double h = 1100.0);
Groups toilet_smart(double w = 400.0, double l = 700.0, double h = 750.0);

// A pleated sheet of seg x seg_z quads, column by column from -x, each column
// from the hem up; the folds undulate about y = 0.
Faces _drape_faces(double w, double d, double h, double folds = 6.0, int seg = 48, double skew = 0.14,
                   int seg_z = 1);
Groups curtain_panel(double w = 900.0, double l = 170.0, double h = 2600.0);
Groups curtain_sheer(double w = 900.0, double l = 110.0, double h = 2600.0);
Groups curtain_blind(double w = 1500.0, double l = 100.0, double h = 1800.0);

// Deterministic hash of a grid position in [-1, 1).
double _nap(int i, int j, double seed = 1.0);
// The uneven top of a rug: nx x ny quads over w x l centred on the origin,
// corner heights around z0; columns along x in the outer loop.
Faces _nap_faces(double w, double l, double z0, double amp, int nx, int ny, double seed = 1.0);
// The polygon turned counter-clockwise (reversed when its signed area is negative).
Outline _ccw(const Outline& poly);

Groups rug_wool(double w = 1600.0, double l = 2300.0, double h = 18.0);
Groups rug_shag(double w = 1600.0, double l = 2300.0, double h = 30.0);
Groups rug_tassel(double w = 1600.0, double l = 2300.0, double h = 18.0);
Groups rug_round(double w = 2000.0, double l = 2000.0, double h = 20.0);
Groups rug_persian(double w = 2000.0, double l = 2900.0, double h = 16.0);

}  // namespace orvu::furgen
