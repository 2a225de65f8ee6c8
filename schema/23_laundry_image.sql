-- Photos of a received garment, as upper-case hexadecimal text of the JPEG bytes.
CREATE TABLE Tb_Laundry_Image (
    Idx              INTEGER PRIMARY KEY AUTOINCREMENT,
    Laundry_Good_Idx integer DEFAULT 0,
    Image_Data01     text,
    Image_Data02     text,
    Image_Data03     text,
    Image_Data04     text,
    Image_Data05     text,
    Comment          text,
    Reg_Time         text,
    Modify_Time      text,
    Modify_Id        text DEFAULT ''
);
CREATE INDEX Ix_Laundry_Image_Good ON Tb_Laundry_Image (Laundry_Good_Idx);
