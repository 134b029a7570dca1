# CC Lissor's identity in one place: the root's project version, the modules' bundle names, the factory's
# vendor, names, category and class ids, the LV2 URI, and through the CMake cache the release's packages.
# Hosts store the class ids and the URI in projects: they never change.
set(QEB_CC_LISSOR_VENDOR "qeb" CACHE INTERNAL "The vendor")
set(QEB_CC_LISSOR_NAME "CC Lissor" CACHE INTERNAL "The product's name")
set(QEB_CC_LISSOR_VERSION 0.9.3 CACHE INTERNAL "The version: major.minor.patch")
set(QEB_CC_LISSOR_CATEGORY "Fx" CACHE INTERNAL "The VST 3 sub-category")
set(QEB_CC_LISSOR_BUNDLE_NAME qeb_cc_lissor CACHE INTERNAL "The bundles' and modules' name")
set(QEB_CC_LISSOR_LV2_URI "urn:qeb:cc-lissor" CACHE INTERNAL "The LV2 plug-in's URI")
# The FUIDs' four 32-bit words.
set(QEB_CC_LISSOR_PROCESSOR_UID "0x64BAB337, 0x8CDA40D4, 0x8E63CCBA, 0x858720EB" CACHE INTERNAL "The processor class")
set(QEB_CC_LISSOR_CONTROLLER_UID "0xC99A0C1D, 0xD4A24B46, 0x9E0BBBB2, 0xA47DCCB1" CACHE INTERNAL "The controller class")
