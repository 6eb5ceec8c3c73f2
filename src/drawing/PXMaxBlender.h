// drawing/PXMaxBlender.h
#pragma once

// The "max" compositing rule of the CPU stroke layer, as an AGG blender for premultiplied RGBA:
// a stroke never darkens where it overlaps itself. The incoming premultiplied colour is first
// scaled by the coverage c when c < 255, each channel as (x * c + 255) >> 8; then the whole
// destination pixel is replaced when its alpha is below the incoming alpha, and kept otherwise.
// Channels are never mixed: the pixel with the larger alpha wins.

#include <agg_basics.h>
#include <agg_color_rgba.h>
#include <agg_pixfmt_rgba.h>

template <class ColorT, class Order>
struct PXMaxBlender : agg::conv_rgba_pre<ColorT, Order> {
    typedef ColorT color_type;
    typedef Order order_type;
    typedef typename color_type::value_type value_type;
    typedef typename color_type::calc_type calc_type;

    static AGG_INLINE void blend_pix(value_type* p, value_type r, value_type g, value_type b, value_type a,
                                     agg::cover_type cover)
    {
        if (cover < agg::cover_full) {
            r = scale(r, cover);
            g = scale(g, cover);
            b = scale(b, cover);
            a = scale(a, cover);
        }
        blend_pix(p, r, g, b, a);
    }

    static AGG_INLINE void blend_pix(value_type* p, value_type r, value_type g, value_type b, value_type a)
    {
        if (p[Order::A] < a) {
            p[Order::R] = r;
            p[Order::G] = g;
            p[Order::B] = b;
            p[Order::A] = a;
        }
    }

private:
    static AGG_INLINE value_type scale(value_type x, agg::cover_type cover)
    {
        return static_cast<value_type>((static_cast<calc_type>(x) * cover + 255) >> 8);
    }
};

typedef PXMaxBlender<agg::rgba8, agg::order_rgba> PXMaxBlenderRGBA;
typedef agg::pixfmt_alpha_blend_rgba<PXMaxBlenderRGBA, agg::rendering_buffer> PXPixfmtMaxRGBA;
