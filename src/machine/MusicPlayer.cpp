/*
 * Plays a string in two passes: a trial on copied settings, then a second reading that changes the
 * real ones and queues the sounds. The queue holds only end times, since the host receives each
 * tone with its start time as soon as it is queued. Finished entries are dropped by comparing
 * those times with the host's clock.
 */
#include "machine/MusicPlayer.h"

namespace ttt3d::machine {

namespace {

// Reads the whole string on a copy of the settings.
bool wellFormed(std::string_view music, MusicSettings settings) {
    MusicReader reader(music, settings);
    MusicSound sound;
    for (MusicStep step = reader.next(sound); step != MusicStep::end; step = reader.next(sound)) {
        if (step == MusicStep::badString) {
            return false;
        }
    }
    return true;
}

} // namespace

MusicStatus MusicPlayer::play(std::string_view music) {
    if (!wellFormed(music, settings_)) {
        return MusicStatus::badString;
    }
    perform(music);
    // Read after the string was performed, so an MB or MF inside it already decides whether this
    // call waits.
    if (!settings_.background) {
        waitUntilSilent();
    }
    return MusicStatus::queued;
}

void MusicPlayer::perform(std::string_view music) {
    MusicReader reader(music, settings_);
    MusicSound sound;
    for (MusicStep step = reader.next(sound);
         step != MusicStep::end && step != MusicStep::badString; step = reader.next(sound)) {
        if (step == MusicStep::sound) {
            enqueue(sound.length, sound.hertz);
            if (sound.rest > 0) {
                enqueue(sound.rest, 0);
            }
        }
    }
}

void MusicPlayer::dropFinished() {
    const Micros now = host_.now();
    while (count_ > 0 && ends_[head_] <= now) {
        head_ = (head_ + 1) % queueCapacity;
        --count_;
    }
}

void MusicPlayer::enqueue(Micros length, int hertz) {
    dropFinished();
    // Skipping is tested again on each turn, since a skip may begin during the wait and the loop
    // must then give up.
    while (count_ == queueCapacity && !waits_.skipping()) {
        waits_.until(ends_[head_]);
        dropFinished();
    }
    if (waits_.skipping()) {
        return;
    }
    const Micros now = host_.now();
    // A sound follows the previous one without a gap, or starts now if the queue has run dry.
    const Micros start = lastEnd_ > now ? lastEnd_ : now;
    if (hertz > 0) {
        host_.sound(start, length, hertz);
    }
    lastEnd_ = start + length;
    ends_[(head_ + count_) % queueCapacity] = lastEnd_;
    ++count_;
}

void MusicPlayer::waitUntilSilent() {
    waits_.until(lastEnd_);
    dropFinished();
}

void MusicPlayer::stop() {
    const Micros now = host_.now();
    host_.silence(now);
    head_ = 0;
    count_ = 0;
    // Without this the next sound would start only where the dropped music would have ended.
    if (lastEnd_ > now) {
        lastEnd_ = now;
    }
}

int MusicPlayer::queued() {
    dropFinished();
    return count_;
}

} // namespace ttt3d::machine
