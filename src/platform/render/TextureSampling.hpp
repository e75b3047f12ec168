#pragma once

// How a picture's texels are read where a pixel falls between them. Smooth: the four
// nearest, blended by distance. Nearest: the one nearest, which the software GL driver
// reads in well under the time, for soft pictures drawn magnified, where it shows no
// steps.
enum class TextureSampling { Smooth, Nearest };
