// The process's Direct2D, DirectWrite and WIC factories, shared by drawing, fonts and offscreen pictures.
#pragma once

struct ID2D1Factory;
struct IDWriteFactory;
struct IWICImagingFactory;

namespace VSTGUI::Direct2D
{

/** Each is made once on first use, by whichever thread asks first, and kept until releaseFactories; null
 *  when the system cannot make it. No reference is added. The Direct2D factory is multi-threaded, since two
 *  editors may draw on two threads at once; the DirectWrite factory is an isolated one of the layer's own,
 *  so that the font loader it carries leaves with it and never stays behind in the process's shared factory
 *  after the module is unloaded. */
ID2D1Factory* d2dFactory();
IDWriteFactory* writeFactory();
/** Made without COM: the layer never initialises COM on a host's thread. */
IWICImagingFactory* wicFactory();
/** Releases all three; Win32Factory's destructor calls it (VSTGUI::exit). */
void releaseFactories();

} // namespace VSTGUI::Direct2D
