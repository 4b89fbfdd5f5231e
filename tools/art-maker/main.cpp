// Draws the game's packaged pictures with cairo: the home carousel's banner backgrounds and the
// honor medals (in colour, and grey for honors not reached yet). Run it from a build folder:
//
//     art-maker <content folder>
//
// It overwrites the files it makes and touches nothing else; its drawing is fixed, so the same
// files come out every run.
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr const char* kIconFont = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

struct Rgb {
    double r, g, b;
};

Rgb Hex(unsigned v) { return { ((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0 }; }

// The same colour in grey of its lightness, lifted a little so grey medals read as "not yet".
Rgb Grey(Rgb c)
{
    double y = 0.30 * c.r + 0.59 * c.g + 0.11 * c.b;
    y = 0.35 + 0.55 * y;
    return { y, y, y };
}

void Set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// A five-pointed star of outer radius `r` centred at (x, y).
void Star(cairo_t* cr, double x, double y, double r, double turn = 0)
{
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + turn + i * kPi / 5, radius = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, x + radius * std::cos(a), y + radius * std::sin(a));
        else
            cairo_line_to(cr, x + radius * std::cos(a), y + radius * std::sin(a));
    }
    cairo_close_path(cr);
}

// One glyph of the icon font, its ink centred at (x, y), `size` pixels to the em.
void Glyph(cairo_t* cr, cairo_font_face_t* face, unsigned codepoint, double x, double y, double size)
{
    if (!face)
        return;
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    char text[5] = {};
    text[0] = static_cast<char>(0xe0 | (codepoint >> 12));
    text[1] = static_cast<char>(0x80 | ((codepoint >> 6) & 0x3f));
    text[2] = static_cast<char>(0x80 | (codepoint & 0x3f));
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text, &ink);
    cairo_move_to(cr, x - ink.x_bearing - ink.width / 2, y - ink.y_bearing - ink.height / 2);
    cairo_show_text(cr, text);
}

bool Write(cairo_surface_t* surface, const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

// Banner backgrounds: the carousel's page less its margins, rounded like the frame under them.
// Their texts stand on the left half, so the drawing gathers on the right.
constexpr int kBannerWidth = 1048, kBannerHeight = 384;
constexpr int kMedalSize = 200; // drawn on a 256 grid, scaled

cairo_t* BannerBase(cairo_surface_t* surface, Rgb from, Rgb to)
{
    cairo_t* cr = cairo_create(surface);
    RoundedRect(cr, 0, 0, kBannerWidth, kBannerHeight, 32);
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, kBannerWidth, kBannerHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, to.r, to.g, to.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    return cr;
}

// "Paint together!": warm paper with overlapping drops of paint and a brush stroke.
void PaintTogether(cairo_t* cr)
{
    const struct {
        double x, y, r;
        unsigned colour;
    } blobs[] = { { 860, 120, 120, 0xff8fa3 }, { 960, 260, 95, 0xffc15e }, { 760, 280, 80, 0x7bdff2 },
        { 700, 90, 46, 0xb8a1ff }, { 1010, 70, 40, 0x8ce99a } };
    for (const auto& b : blobs) {
        Set(cr, Hex(b.colour), 0.55);
        cairo_arc(cr, b.x, b.y, b.r, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 26);
    Set(cr, Hex(0xffffff), 0.75);
    cairo_move_to(cr, 620, 330);
    cairo_curve_to(cr, 720, 200, 860, 360, 1000, 180);
    cairo_stroke(cr);
}

// "Have fun！": a cool sky with confetti stars and streamers.
void HaveFun(cairo_t* cr)
{
    const unsigned colours[] = { 0xffd43b, 0xff8787, 0x74c0fc, 0xb197fc, 0x69db7c };
    for (int i = 0; i < 18; ++i) {
        const double x = 600 + std::fmod(i * 137.0, 430), y = 40 + std::fmod(i * 89.0, 300);
        Set(cr, Hex(colours[i % 5]), 0.9);
        if (i % 3 == 0) {
            Star(cr, x, y, 20 + (i % 4) * 5, i * 0.4);
            cairo_fill(cr);
        } else if (i % 3 == 1) {
            cairo_arc(cr, x, y, 9 + (i % 4) * 2, 0, 2 * kPi);
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, 9);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, x - 20, y);
            cairo_curve_to(cr, x - 5, y - 22, x + 5, y + 22, x + 20, y);
            cairo_stroke(cr);
        }
    }
    Set(cr, Hex(0xffffff), 0.35);
    cairo_arc(cr, 140, 420, 190, 0, 2 * kPi);
    cairo_fill(cr);
}

// "Daily Color": lavender with a white card on the right where the day's picture stands.
void DailyColour(cairo_t* cr, cairo_font_face_t* icons)
{
    Set(cr, Hex(0xffffff), 0.25);
    cairo_arc(cr, 860, 190, 230, 0, 2 * kPi);
    cairo_fill(cr);
    // The card centred where the banner shows the picture (300 units, 200 in from the page's
    // right edge, the frame 16 in from the page's).
    Set(cr, Hex(0xffffff), 0.95);
    RoundedRect(cr, 864 - 165, 192 - 165, 330, 330, 28);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        Set(cr, Hex(0xffffff), 0.8);
        Star(cr, 560 + 30 * i, 60 + 50 * std::sin(i * 1.7) + 40, 8 + 4 * (i % 3), i * 0.5);
        cairo_fill(cr);
    }
    Set(cr, Hex(0xf76e80), 0.9);
    Glyph(cr, icons, 0xe8df, 640, 310, 56); // the calendar mark, left of the card's foot
}

// A medal: a ribbon behind, a ringed disc of `colour` and the honor's icon in white.
void Medal(cairo_t* cr, Rgb colour, Rgb ribbon, unsigned icon, cairo_font_face_t* icons)
{
    const double c = 128;
    // Ribbon tails below the disc.
    Set(cr, ribbon);
    for (int side : { -1, 1 }) {
        cairo_move_to(cr, c + side * 18, 150);
        cairo_line_to(cr, c + side * 78, 150);
        cairo_line_to(cr, c + side * 92, 250);
        cairo_line_to(cr, c + side * 62, 232);
        cairo_line_to(cr, c + side * 46, 252);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Soft shadow, ring and face.
    Set(cr, Hex(0x000000), 0.12);
    cairo_arc(cr, c, c - 6, 100, 0, 2 * kPi);
    cairo_fill(cr);
    Set(cr, Hex(0xffffff));
    cairo_arc(cr, c, c - 12, 100, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_t* face = cairo_pattern_create_radial(c - 30, c - 50, 10, c, c - 12, 90);
    cairo_pattern_add_color_stop_rgb(face, 0, std::min(1.0, colour.r + 0.18), std::min(1.0, colour.g + 0.18),
        std::min(1.0, colour.b + 0.18));
    cairo_pattern_add_color_stop_rgb(face, 1, colour.r, colour.g, colour.b);
    cairo_set_source(cr, face);
    cairo_arc(cr, c, c - 12, 88, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // A thin inner ring, then the icon.
    Set(cr, Hex(0xffffff), 0.45);
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, c, c - 12, 76, 0, 2 * kPi);
    cairo_stroke(cr);
    Set(cr, Hex(0xffffff));
    Glyph(cr, icons, icon, c, c - 12, 104);
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: art-maker <content folder>\n");
        return 2;
    }
    const std::filesystem::path content = argv[1];
    FT_Library library = nullptr;
    FT_Face ft = nullptr;
    cairo_font_face_t* icons = nullptr;
    static const cairo_user_data_key_t faceKey {};
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, kIconFont, 0, &ft) == 0) {
        icons = cairo_ft_font_face_create_for_ft_face(ft, 0);
        // The face lives as long as cairo keeps the font face.
        cairo_font_face_set_user_data(icons, &faceKey, ft, [](void* face) { FT_Done_Face(static_cast<FT_Face>(face)); });
    } else
        std::fprintf(stderr, "art-maker: no icon font at %s (fonts-material-design-icons-iconfont)\n", kIconFont);
    bool ok = icons != nullptr;

    struct Banner {
        const char* name;
        unsigned from, to;
        int kind;
    } banners[] = { { "item_base_bg_02", 0xffe8cc, 0xffc9c9, 0 }, { "item_base_bg_01", 0xd0ebff, 0xc3fae8, 1 },
        { "item_paint_bg_01", 0xe5dbff, 0xffdeeb, 2 } };
    for (const auto& banner : banners) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kBannerWidth, kBannerHeight);
        cairo_t* cr = BannerBase(surface, Hex(banner.from), Hex(banner.to));
        if (banner.kind == 0)
            PaintTogether(cr);
        else if (banner.kind == 1)
            HaveFun(cr);
        else
            DailyColour(cr, icons);
        cairo_destroy(cr);
        ok = Write(surface, content / (std::string(banner.name) + ".png")) && ok;
        cairo_surface_destroy(surface);
    }

    struct Honor {
        const char* name;
        unsigned colour, ribbon, icon;
    } honors[] = {
        { "honor_login", 0x4dabf7, 0x1c7ed6, 0xe614 }, // event_available: days played
        { "honor_all", 0xf76e80, 0xd6336c, 0xe40a }, // palette: pictures finished
        { "honor_share", 0x38d9a9, 0x0ca678, 0xe80d }, // share
        { "honor_animals", 0xffa94d, 0xe8590c, 0xe91d }, // pets
        { "honor_flowers", 0xda77f2, 0xae3ec9, 0xe545 }, // local_florist
        { "honor_patterns", 0x748ffc, 0x4263eb, 0xe421 }, // texture
    };
    for (const auto& honor : honors)
        for (bool grey : { false, true }) {
            // The honors list shows its icons at their own size in rows 240 units high.
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kMedalSize, kMedalSize);
            cairo_t* cr = cairo_create(surface);
            cairo_scale(cr, kMedalSize / 256.0, kMedalSize / 256.0);
            Rgb colour = Hex(honor.colour), ribbon = Hex(honor.ribbon);
            Medal(cr, grey ? Grey(colour) : colour, grey ? Grey(ribbon) : ribbon, honor.icon, icons);
            cairo_destroy(cr);
            const std::string file = std::string(honor.name) + (grey ? "_gray" : "") + ".png";
            ok = Write(surface, content / "streaming/sprite/honors" / file) && ok;
            cairo_surface_destroy(surface);
        }

    if (icons)
        cairo_font_face_destroy(icons);
    cairo_debug_reset_static_data();
    if (library)
        FT_Done_FreeType(library);
    return ok ? 0 : 1;
}
