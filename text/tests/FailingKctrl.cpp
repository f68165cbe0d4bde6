// A Japanese text library whose initialisation fails and which lacks the measuring exports,
// for the binding's fallback paths.
extern "C" __attribute__((visibility("default"))) int InitKanjiControls()
{
    return 0;
}
