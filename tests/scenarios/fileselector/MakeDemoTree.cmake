# The directory the demo scenario browses: a few .mp3 files, one in upper case, two folders.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/albums ${DIR}/albums/live)
file(TOUCH ${DIR}/song.mp3 ${DIR}/LOUD.MP3 ${DIR}/notes.txt ${DIR}/albums/live/encore.mp3)
