/*
 * Encodes a track to Ogg Vorbis in a temporary file and renames it once complete. Samples go to
 * the encoder in chunks; after each one, finished blocks become packets, packets become pages, and
 * pages are written out. The three header packets must come before any audio, and an empty write
 * at the end closes the stream. A failed write stops the work at once and is passed up as false.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace SoundMaker
{

namespace
{

bool writeAll(std::FILE* _file, const ogg_page& _page)
{
    return std::fwrite(_page.header, 1, std::size_t(_page.header_len), _file) ==
               std::size_t(_page.header_len) &&
           std::fwrite(_page.body, 1, std::size_t(_page.body_len), _file) ==
               std::size_t(_page.body_len);
}

// The encoder's state, released on every way out.
struct cEncoder
{
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set once dsp and block are initialised; until then the destructor must not clear them.
    bool analysing = false;

    cEncoder()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        ogg_stream_init(&stream, 0x4b6f7276);
    }
    ~cEncoder()
    {
        ogg_stream_clear(&stream);
        if (analysing)
        {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        // The info goes last because the dsp state refers to it.
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

bool drain(cEncoder& _enc, std::FILE* _file)
{
    ogg_packet packet;
    ogg_page page;
    // A chunk may complete no block, one or several, so each level is emptied before more samples
    // are fed in.
    while (vorbis_analysis_blockout(&_enc.dsp, &_enc.block) == 1)
    {
        vorbis_analysis(&_enc.block, nullptr);
        vorbis_bitrate_addblock(&_enc.block);
        while (vorbis_bitrate_flushpacket(&_enc.dsp, &packet))
        {
            ogg_stream_packetin(&_enc.stream, &packet);
            while (ogg_stream_pageout(&_enc.stream, &page))
            {
                if (!writeAll(_file, page))
                    return false;
            }
        }
    }
    return true;
}

bool encode(const sTrack& _track, std::FILE* _file)
{
    cEncoder enc;
    if (vorbis_encode_init_vbr(&enc.info, _track.channels, _track.rate, _track.quality) != 0)
        return false;
    vorbis_comment_add_tag(&enc.comment, "TITLE", "Korvane demo sound");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    enc.analysing = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &comments);
    ogg_stream_packetin(&enc.stream, &codebooks);
    ogg_page page;
    // Flushing forces out a partly filled page, so that the audio starts on a fresh one, as Vorbis
    // in Ogg requires.
    while (ogg_stream_flush(&enc.stream, &page))
    {
        if (!writeAll(_file, page))
            return false;
    }

    const std::size_t total = _track.frames();
    const std::size_t chunk = 1024;
    for (std::size_t done = 0; done < total; done += chunk)
    {
        // The last chunk may be shorter: 2500 frames go in as 1024, 1024 and 452.
        int count = int(std::min(chunk, total - done));
        float** buffer = vorbis_analysis_buffer(&enc.dsp, count);
        for (int n = 0; n < count; ++n)
        {
            // Interleaved samples are split by channel: in stereo, frame 1026 of channel 1 is
            // sample 1026 * 2 + 1 = 2053.
            for (int c = 0; c < _track.channels; ++c)
                buffer[c][n] =
                    _track.samples[(done + std::size_t(n)) * std::size_t(_track.channels) +
                                   std::size_t(c)];
        }
        vorbis_analysis_wrote(&enc.dsp, count);
        if (!drain(enc, _file))
            return false;
    }
    // Zero frames mark the end of the input, which lets the encoder release its remaining blocks
    // and flag the last packet.
    vorbis_analysis_wrote(&enc.dsp, 0);
    if (!drain(enc, _file))
        return false;
    while (ogg_stream_flush(&enc.stream, &page))
    {
        if (!writeAll(_file, page))
            return false;
    }
    return true;
}

}  // namespace

bool writeOgg(const std::string& _path, const sTrack& _track)
{
    const std::string temporary = _path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = encode(_track, file);
    // Closing comes first in the expression so that it happens even after a failed encode; it also
    // flushes buffered data, so a full disk may show only here.
    ok = (std::fclose(file) == 0) && ok;
    if (ok)
        ok = std::rename(temporary.c_str(), _path.c_str()) == 0;
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}

}  // namespace SoundMaker
