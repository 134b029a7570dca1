// The process's Direct2D, DirectWrite and WIC factories, shared by drawing, fonts and offscreen pictures.
#pragma once

struct ID2D1Factory;
struct IDWriteFactory;
struct IWICImagingFactory;

namespace VSTGUI::Direct2D
{

/** Each is made on first use and kept until releaseFactories; null when the system cannot make it. The
 *  Direct2D factory is single-threaded: all drawing runs on the UI thread. No reference is added. */
ID2D1Factory* d2dFactory();
IDWriteFactory* writeFactory();
/** Initialises COM on the calling thread when nobody has, and balances that in releaseFactories. */
IWICImagingFactory* wicFactory();
/** Releases all three; Win32Factory's destructor calls it (VSTGUI::exit). */
void releaseFactories();

} // namespace VSTGUI::Direct2D
